// lumisk-render: draws a whole game screen to a PNG without a display, for `lumisk-tool
// render`, which runs this program (lumisk-tool itself links no Qt). Built only with the Qt
// screens; it runs them under Qt's offscreen platform and touches none of the player's files
// (its documents directory is a temporary one).
//   lumisk-render --out FILE.png [--bundle DIR] < line.json
//   lumisk-render --help | --version
#include <QApplication>
#include <QCommandLineParser>
#include <QImage>
#include <QTemporaryDir>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

#include "genres/screen_registry.h"
#include "platform/asset_bundle.h"
#include "platform/dialogs.h"
#include "platform/screen_window.h"
#include "platform/view_frame.h"
#include "storage/problem_info_loader.h"
#include "tools/board_json.h"

namespace lumisk::tool {

namespace {

// A clock that never ticks: the picture shows the clock as loaded.
class StillScheduler : public TimerScheduler {
public:
    std::unique_ptr<RepeatingTimer> scheduleRepeating(double, std::function<void()>) override {
        return std::make_unique<StillTimer>();
    }

private:
    struct StillTimer : RepeatingTimer {
        void invalidate() override { valid = false; }
        bool isValid() const override { return valid; }
        bool valid = true;
    };
};

struct RenderOptions {
    float width = 320;
    float height = 480;
    double scale = 1;
    bool check = false;
    // The "rotate_board" setting: a window wider than tall turns the screen.
    bool rotate = true;
    // What the labels show.
    std::optional<std::string> name;
    int level = 1;
    std::optional<std::string> standardTime;
};

// An optional string key; false (and the reason) when it is there but not a string.
bool readText(const Json& line, const char* key, std::optional<std::string>& out,
              std::string& error) {
    const auto it = line.find(key);
    if (it == line.end() || it->is_null()) {
        return true;
    }
    if (!it->is_string()) {
        error = std::string("\"") + key + "\" must be a string";
        return false;
    }
    out = it->get<std::string>();
    return true;
}

// Reads "size", "scale" and "check"; false (and the reason) when one is malformed.
bool readOptions(const Json& line, RenderOptions& options, std::string& error) {
    if (const auto it = line.find("size"); it != line.end()) {
        if (!it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number()) {
            error = "\"size\" must be [width, height]";
            return false;
        }
        const double w = (*it)[0].get<double>();
        const double h = (*it)[1].get<double>();
        if (!(w >= 1 && w <= 4096 && h >= 1 && h <= 4096)) {
            error = "\"size\" must be from 1 to 4096 points each way";
            return false;
        }
        options.width = static_cast<float>(w);
        options.height = static_cast<float>(h);
    }
    if (const auto it = line.find("scale"); it != line.end()) {
        if (!it->is_number() || !(it->get<double>() >= 0.25 && it->get<double>() <= 8)) {
            error = "\"scale\" must be a number from 0.25 to 8";
            return false;
        }
        options.scale = it->get<double>();
    }
    if (const auto it = line.find("rotate"); it != line.end()) {
        if (!it->is_boolean()) {
            error = "\"rotate\" must be true or false";
            return false;
        }
        options.rotate = it->get<bool>();
    }
    if (const auto it = line.find("check"); it != line.end()) {
        if (!it->is_boolean()) {
            error = "\"check\" must be true or false";
            return false;
        }
        options.check = it->get<bool>();
    }
    if (!readText(line, "name", options.name, error) ||
        !readText(line, "standardTime", options.standardTime, error)) {
        return false;
    }
    if (line.contains("level")) {
        const auto level = intField(line, "level");
        if (!level) {
            error = "\"level\" must be an integer";
            return false;
        }
        options.level = *level;
    }
    if (options.width * options.scale > 16384 || options.height * options.scale > 16384) {
        error = "the picture would be larger than 16384 pixels";
        return false;
    }
    return true;
}

// The clock value to show: the time of the newest move.
int lastMoveTime(const BoardData& board) {
    const auto& history = board.operationStatus();
    return history.empty() ? 0 : std::max(0, history.back().time());
}

Json render(ProblemInfoLoader& store, const std::string& text, const std::string& out) {
    std::string error;
    auto boardLine = readBoardLine(text, error);
    if (!boardLine) {
        return errorLine(error);
    }
    RenderOptions options;
    if (!readOptions(boardLine->line, options, error)) {
        return errorLine(error);
    }
    LoadedBoard* loaded = &boardLine->loaded;
    Json accepted;
    if (!applyMoves(*loaded, boardLine->line, accepted, error)) {
        return errorLine(error);
    }
    // The screen reads its settings when it is built.
    store.resources().updateUserDefaults({{"rotate_board", Value(options.rotate)}});
    std::unique_ptr<UIBoardViewController> screen = makeScreenFor(loaded->genre->puzzleId);
    if (!screen) {
        return errorLine("puzzle id " + std::to_string(loaded->genre->puzzleId) +
                         " has no game screen");
    }
    StillScheduler still;
    screen->setTimerScheduler(still);
    screen->setSaveStore(store);
    UIBoardViewController* shown = screen.get();
    // The screen in a window of the picture's size, laid out as the game lays it out there.
    ScreenWindow window;
    window.resize(static_cast<int>(std::lround(options.width)),
                  static_cast<int>(std::lround(options.height)));
    window.setCurrentController(std::move(screen));
    window.show();
    // The board as the line left it: its problem, with the labels' texts, and the moves as
    // its history.
    const Problem& read = *loaded->board->problem();
    auto problem = std::make_shared<Problem>(
        read.puzzle(), read.collection(), read.cono(), read.width(), read.height(), options.level,
        options.name, read.jaAuthor(), read.enAuthor(), options.standardTime, read.question());
    BoardData& board = *shown->boardData();
    board.loadProblem(problem, loaded->board->saveHistory(true));
    shown->updateTime(lastMoveTime(board));
    QueuedDialogPresenter dialogs;
    setDialogPresenter(&dialogs);
    if (options.check) {
        shown->doCheck();
    }
    setDialogPresenter(nullptr);

    QImage image(static_cast<int>(std::lround(window.width() * options.scale)),
                 static_cast<int>(std::lround(window.height() * options.scale)),
                 QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(options.scale);
    image.fill(Qt::white);
    window.render(&image);
    if (!image.save(QString::fromStdString(out), "PNG")) {
        return errorLine("cannot write " + out);
    }
    Json answer = Json::object();
    answer["out"] = out;
    answer["pixels"] = {image.width(), image.height()};
    answer["landscape"] = !isPortrait(shown->interfaceOrientation());
    answer["result"] = resultJson(board.compleateCheck());
    answer["editorStatus"] = shown->boardView()->editorStatus();
    return answer;
}

// What the command line asks for: to draw (into `path`, from `bundle`), or only to print
// the usage or the version; a mistake is kMistake with its reason.
struct RenderCommandLine {
    enum class Action { kDraw, kHelp, kVersion, kMistake };
    Action action = Action::kDraw;
    std::string path;
    std::string bundle = LUMISK_BUNDLE_DIR;
    QString usage;
    QString mistake;
};

RenderCommandLine readCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Draws a whole game screen to a PNG, without a display, from one board "
                       "line read on the standard input; the answer line goes to the standard "
                       "output."));
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help({"h", "help"}, QStringLiteral("Print this usage and exit."));
    const QCommandLineOption version({"v", "version"},
                                     QStringLiteral("Print the version and exit."));
    const QCommandLineOption out("out", QStringLiteral("Write the picture to FILE.png."),
                                 QStringLiteral("FILE.png"));
    const QCommandLineOption bundle(
        "bundle", QStringLiteral("Read the problems' pictures and texts from DIR."),
        QStringLiteral("DIR"));
    parser.addOptions({help, version, out, bundle});
    RenderCommandLine line;
    line.usage = parser.helpText();
    if (!parser.parse(arguments)) {
        line.action = RenderCommandLine::Action::kMistake;
        line.mistake = parser.errorText();
    } else if (!parser.positionalArguments().isEmpty()) {
        line.action = RenderCommandLine::Action::kMistake;
        line.mistake =
            QStringLiteral("unknown argument '%1'").arg(parser.positionalArguments().front());
    } else if (parser.isSet(help)) {
        line.action = RenderCommandLine::Action::kHelp;
    } else if (parser.isSet(version)) {
        line.action = RenderCommandLine::Action::kVersion;
    } else if (!parser.isSet(out) || parser.value(out).isEmpty()) {
        line.action = RenderCommandLine::Action::kMistake;
        line.mistake = QStringLiteral("--out PATH is required");
    }
    if (parser.isSet(out)) {
        line.path = parser.value(out).toLocal8Bit().toStdString();
    }
    if (parser.isSet(bundle)) {
        line.bundle = parser.value(bundle).toLocal8Bit().toStdString();
    }
    return line;
}

int runRender(int argc, char** argv) {
    std::istream& in = std::cin;
    std::ostream& out = std::cout;
    std::ostream& err = std::cerr;
    RenderCommandLine line;
    {
        // A core application reads the arguments and names the program in the usage; the
        // drawing's own application, below, is given none of them.
        const QCoreApplication reader(argc, argv);
        line = readCommandLine(QCoreApplication::arguments());
    }
    switch (line.action) {
        case RenderCommandLine::Action::kHelp:
            out << line.usage.toLocal8Bit().constData();
            return 0;
        case RenderCommandLine::Action::kVersion:
            out << "lumisk-render " << LUMISK_VERSION << '\n';
            return 0;
        case RenderCommandLine::Action::kMistake:
            err << "lumisk-tool render: " << line.mistake.toLocal8Bit().constData() << '\n';
            return 2;
        case RenderCommandLine::Action::kDraw:
            break;
    }
    const std::string& path = line.path;
    const std::string& bundle = line.bundle;
    std::string text;
    while (text.find_first_not_of(" \t\r") == std::string::npos && std::getline(in, text)) {
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    int qtArgc = 1;
    char name[] = "lumisk-render";
    char* qtArgv[] = {name, nullptr};
    QApplication app(qtArgc, qtArgv);
    QTemporaryDir documents;
    setAssetBundle(bundle);
    ProblemInfoLoader store(
        StoreDirectories{.bundle = bundle, .documents = documents.path().toStdString()});
    const Json answer = render(store, text, path);
    out << answer.dump(-1, ' ', false, Json::error_handler_t::replace) << '\n';
    return answer.contains("error") ? 1 : 0;
}

}  // namespace

}  // namespace lumisk::tool

int main(int argc, char** argv) {
    return lumisk::tool::runRender(argc, argv);
}
