// lumisk-tool validate: checks shipped collection files problem by problem (shape, size,
// genre, exactly one solution, the level the solver grades) and the menu that lists them.
#include <filesystem>
#include <set>

#include "genres/genre_registry.h"
#include "storage/property_list.h"
#include "tools/content_commands.h"

namespace lumisk::tool {

namespace {

namespace fs = std::filesystem;

// Problems are read through these two lists before anything is parsed. A key added here becomes
// compulsory in every collection checked, and a text key must also be non-empty.
const char* const kIntegerKeys[] = {"puzzleid", "width", "height", "level"};
const char* const kStringKeys[] = {"name", "jaAuthor", "enAuthor", "standardTime", "question"};

// An indent of -1 keeps the whole object on one line, which the one-line-per-problem output
// depends on. With the replace handler, a name or path that is not valid UTF-8 is written with
// replacement characters instead of making dump throw and end the run.
void writeLine(std::ostream& out, const Json& line) {
    out << line.dump(-1, ' ', false, Json::error_handler_t::replace) << '\n';
}

// The errors of one problem dictionary; fills the graded fields of `report`.
Json problemErrors(const Value& entry, std::set<std::string>& names, Json& report) {
    // Errors gather here so that one run reports as much as it can. The function returns early
    // only where the following steps need what has just failed.
    Json errors = Json::array();
    const Value::Dictionary* dictionary = entry.dictionary();
    if (dictionary == nullptr) {
        errors.push_back("the problem is not a dictionary");
        return errors;
    }
    for (const char* key : kIntegerKeys) {
        const Value* v = entry.find(key);
        if (v == nullptr || !v->integer()) {
            errors.push_back(std::string("\"") + key + "\" is missing or not an integer");
        }
    }
    for (const char* key : kStringKeys) {
        const Value* v = entry.find(key);
        if (v == nullptr || v->string() == nullptr || v->string()->empty()) {
            errors.push_back(std::string("\"") + key + "\" is missing or not a text");
        }
    }
    // From here on the name, standard time and question are dereferenced without a test, so an
    // entry with a missing or mistyped key must not get past this point.
    if (!errors.empty()) {
        return errors;
    }
    const auto problem = Problem::parseProblem(entry, std::nullopt, 0);
    report["name"] = *problem->name();
    report["puzzleid"] = problem->puzzle();
    // The set is shared by all problems of the file, and insert reports false for a name already
    // in it. The later of two equal names gets the error. An entry stopped by the key checks above
    // never enters its name.
    if (!names.insert(*problem->name()).second) {
        errors.push_back("the name is not unique in the collection");
    }
    if (problem->level() < 1 || problem->level() > 5) {
        errors.push_back("\"level\" is outside 1 to 5");
    }
    if (!isStandardTimeText(*problem->standardTime())) {
        errors.push_back("\"standardTime\" is neither a number nor a range \"a-b\"");
    }
    const GenreRules* genre = findGenreRules(problem->puzzle());
    if (genre == nullptr) {
        errors.push_back("puzzle id " + std::to_string(problem->puzzle()) + " has no rules");
        return errors;
    }
    // The question's shape is settled before the solver runs, so solve is not called on a board
    // whose question does not match its size.
    if (const auto shape = questionShapeError(problem->puzzle(), problem->width(),
                                              problem->height(), *problem->question())) {
        errors.push_back(*shape);
        return errors;
    }
    const solver::GenreSolver* genreSolver = solver::findGenreSolver(problem->puzzle());
    if (genreSolver == nullptr) {
        errors.push_back("puzzle id " + std::to_string(problem->puzzle()) + " has no solver");
        return errors;
    }
    const solver::SolveResult result = genreSolver->solve(*problem);
    // The count is recorded before it is judged, so a line that fails for 0 or several solutions
    // still shows it. In that case the level stays null, since it is filled in only for a count of
    // exactly 1.
    report["solutions"] = result.solutions;
    if (result.solutions != 1) {
        errors.push_back(result.solutions == 0 ? "the problem has no solution"
                                               : "the problem has more than one solution");
        return errors;
    }
    report["level"] = result.level;
    std::string error;
    // The solver's answer is also put to the genre's own rules. A refusal does not return, so a
    // wrong level is still reported beside it.
    if (!playSolution(*genre, problem, result, error)) {
        errors.push_back(error);
    }
    if (result.level != problem->level()) {
        errors.push_back("the solver grades level " + std::to_string(result.level) +
                         ", the problem says " + std::to_string(problem->level()));
    }
    return errors;
}

// Validates one collection file; false when anything fails.
bool validateCollection(const fs::path& path, std::ostream& out) {
    const std::string file = path.filename().string();
    // An unreadable file, a top value that is not an array and an empty array all end in the
    // branch below; the first gets its own message.
    const auto collection = readPropertyList(path);
    const Value::Array* problems = collection ? collection->array() : nullptr;
    if (problems == nullptr || problems->empty()) {
        Json line{{"file", file},
                  {"errors", Json::array({collection ? "the file is not a non-empty array"
                                                     : "the file cannot be read as a "
                                                       "property list"})}};
        writeLine(out, line);
        return false;
    }
    bool ok = true;
    // The set is created anew for each file, so two collections may use the same name.
    std::set<std::string> names;
    // The highest stated level so far: levels never fall as the problem number rises.
    int highestLevel = 0;
    for (std::size_t i = 0; i < problems->size(); ++i) {
        Json report = Json::object();
        report["file"] = file;
        report["problem"] = i;
        // These start as null so that every line carries the same keys, however early
        // problemErrors stops.
        report["name"] = nullptr;
        report["puzzleid"] = nullptr;
        report["solutions"] = nullptr;
        report["level"] = nullptr;
        Json errors = problemErrors((*problems)[i], names, report);
        // The stated level is read from the entry again, because report["level"] holds the graded
        // one and may still be null.
        const Value* stated = (*problems)[i].find("level");
        if (stated != nullptr && stated->integer()) {
            if (*stated->integer() < highestLevel) {
                errors.push_back("the level falls from " + std::to_string(highestLevel) + " to " +
                                 std::to_string(*stated->integer()) +
                                 " as the problem number rises");
            }
            // The maximum is kept, not the last level. With 1, 3, 2, 2 both 2s are reported, as
            // each is compared with 3.
            highestLevel = std::max(highestLevel, *stated->integer());
        }
        // This must come before the move below, which leaves errors without its contents.
        ok = ok && errors.empty();
        report["errors"] = std::move(errors);
        writeLine(out, report);
    }
    return ok;
}

// The key becomes one file name beside the menu, so it must be a single path component. Joining an
// absolute path such as "/a" would replace the menu's folder, ".." would lead out of it, and a NUL
// would cut the name short in system calls. Both slashes are refused on every platform.
bool isPlainFileName(const std::string& key) {
    return !key.empty() && key != "." && key != ".." && key.find('/') == std::string::npos &&
           key.find('\\') == std::string::npos && key.find('\0') == std::string::npos;
}

// Validates the menu's collection rows and every collection they name, found beside it.
bool validateMenu(const fs::path& path, std::ostream& out) {
    const std::string file = path.filename().string();
    const auto menu = readPropertyList(path);
    const Value::Array* entries = menu ? menu->array() : nullptr;
    if (entries == nullptr) {
        writeLine(out, Json{{"file", file}, {"errors", {"the menu is not a property-list array"}}});
        return false;
    }
    bool ok = true;
    std::set<std::string> keys;
    for (std::size_t i = 0; i < entries->size(); ++i) {
        const Value& entry = (*entries)[i];
        const Value* type = entry.find("type");
        // Rows of other types are skipped without an output line and do not count as collections.
        if (type == nullptr || type->string() == nullptr || *type->string() != "pl") {
            continue;
        }
        Json errors = Json::array();
        const Value* key = entry.find("key");
        const bool keyOk =
            key != nullptr && key->string() != nullptr && isPlainFileName(*key->string());
        if (!keyOk) {
            errors.push_back("\"key\" is not a plain file name");
        } else if (!keys.insert(*key->string()).second) {
            errors.push_back("the collection is listed twice");
        }
        for (const char* language : {"ja", "en"}) {
            const Value* title = entry.find(language);
            if (title == nullptr || title->string() == nullptr || title->string()->empty()) {
                errors.push_back(std::string("the title \"") + language + "\" is missing");
            }
        }
        Json line{{"file", file}, {"entry", i}, {"key", keyOk ? Json(*key->string()) : Json()}};
        const bool entryOk = errors.empty();
        line["errors"] = std::move(errors);
        writeLine(out, line);
        ok = ok && entryOk;
        // Missing titles or a repeated key do not stop the check of the collection itself, so a
        // collection listed twice is also validated and printed twice.
        if (keyOk) {
            // The call stands to the left of && so that it runs even after an earlier failure; the
            // other way round, the first error would silence all later collections. For key "easy"
            // in dir/menu.plist it opens dir/easy.plist.
            ok = validateCollection(path.parent_path() / (*key->string() + ".plist"), out) && ok;
        }
    }
    // This also catches a menu whose "pl" rows all have unusable keys, since only plain names
    // enter the set.
    if (keys.empty()) {
        writeLine(out, Json{{"file", file}, {"errors", {"the menu lists no collection"}}});
        ok = false;
    }
    return ok;
}

// Here argv[0] is already the first argument. The result is 0 when everything passes, 1 when a
// check fails and 2 for a wrong command line.
int runValidate(int argc, char** argv, std::istream&, std::ostream& out, std::ostream& err) {
    if (argc == 0) {
        err << "lumisk-tool validate: name a collection file or --menu MENU.plist\n";
        return 2;
    }
    bool ok = true;
    for (int i = 0; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--menu") {
            // Arguments are handled in order, so files named before a dangling --menu have already
            // been checked and printed when this returns 2.
            if (i + 1 >= argc) {
                err << "lumisk-tool validate: --menu lacks its file\n";
                return 2;
            }
            ok = validateMenu(argv[++i], out) && ok;
        } else {
            ok = validateCollection(argv[i], out) && ok;
        }
    }
    out.flush();
    return ok ? 0 : 1;
}

}  // namespace

// The help text spells out the rules checked above, so a change to a check or to the output keys
// has to be made here too. Being a raw string, it keeps its line breaks and leading spaces as
// written.
const Command kValidateCommand{"validate", R"(  validate FILE.plist ... | --menu MENU.plist
           Check collection files and write one JSON line per problem:
             {"file": "...", "problem": i, "name": "...", "puzzleid": id,
              "solutions": n, "level": graded, "errors": [...]}
           A problem passes when it is a dictionary with every key of a problem, a
           unique name, a level from 1 to 5, a standard time "a" or "a-b", a puzzle id
           that has rules and a solver, a size from 1 to 100 a side, a question with
           exactly one value per cell, exactly one solution that the rules' check
           accepts, the level the solver grades, and a level no lower than any
           earlier problem's in the same file. With --menu, every collection row
           of the menu file (type "pl") needs a plain file name as its key and titles
           in "ja" and "en", and the collection KEY.plist beside the menu is checked.
           Exit status 1 when anything fails.)",
                               &runValidate};

}  // namespace lumisk::tool
