// lumisk-tool pack: turns problem dictionaries (JSON Lines, as generate writes them) into a
// collection file, an XML property list holding their array in input order.
#include "storage/property_list.h"
#include "tools/content_commands.h"

namespace lumisk::tool {

namespace {

const char* const kProblemKeys[] = {"puzzleid", "width",    "height",       "level",   "name",
                                    "jaAuthor", "enAuthor", "standardTime", "question"};

// One problem dictionary from a JSON object of problem keys; nothing (and the reason) for
// any other key or for values that are neither integers nor texts.
std::optional<Value> problemValue(const Json& line, std::string& error) {
    Value::Dictionary dictionary;
    for (const auto& [key, value] : line.items()) {
        if (std::find(std::begin(kProblemKeys), std::end(kProblemKeys), key) ==
            std::end(kProblemKeys)) {
            error = "\"" + key + "\" is not a key of a problem";
            return std::nullopt;
        }
        if (value.is_string()) {
            dictionary[key] = Value(value.get<std::string>());
        } else if (const auto number = intField(line, key.c_str())) {
            dictionary[key] = Value(*number);
        } else {
            error = "\"" + key + "\" must be an integer or a text";
            return std::nullopt;
        }
    }
    return Value(std::move(dictionary));
}

int runPack(int argc, char** argv, std::istream& in, std::ostream&, std::ostream& err) {
    if (argc != 1) {
        err << "lumisk-tool pack: name the collection file to write\n";
        return 2;
    }
    Value::Array problems;
    std::string text;
    for (int number = 1; std::getline(in, text); ++number) {
        if (text.empty()) {
            continue;
        }
        std::string error;
        auto line = parseLine(text, error);
        auto problem = line ? problemValue(*line, error) : std::nullopt;
        if (!problem) {
            err << "lumisk-tool pack: line " << number << ": " << error << '\n';
            return 1;
        }
        problems.push_back(std::move(*problem));
    }
    if (const WriteResult written = writePropertyList(argv[0], Value(std::move(problems)));
        !written) {
        err << "lumisk-tool pack: cannot write " << argv[0] << " (" << written.error << ")\n";
        return 1;
    }
    return 0;
}

}  // namespace

const Command kPackCommand{"pack", R"(  pack FILE.plist
           Read problem dictionaries (JSON Lines, as generate writes them) and write
           them, in order, as a collection file: an XML property list holding one
           array. Only the keys of a problem are taken, each an integer or a text;
           any other line makes the command fail without writing.)",
                           &runPack};

}  // namespace lumisk::tool
