// lumisk: the game. Starts with the opening screen; a touch leads to the top menu.
//   lumisk [--problem COLLECTION:N] [--documents DIRECTORY] [--help] [--version]
// --problem opens problem N (from 0) of a bundle collection at once, with its saved moves,
// for puzzle authors; leaving it shows that collection's list. Progress and saved games
// live in DIRECTORY (default: the desktop's application data folder). Closing the window
// or ending the session during a game saves it for resuming. --help and --version print
// without opening a display.
#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QImageReader>
#include <QStandardPaths>
#include <cstdio>
#include <optional>
#include <string>

#include "core/value.h"
#include "platform/asset_bundle.h"
#include "platform/network_activity_indicator.h"
#include "shell/bundle_location.h"
#include "shell/first_paint_probe.h"
#include "shell/lumisk_app_delegate.h"
#include "shell/termination_signals.h"
#include "storage/problem_info_loader.h"
#include "storage/property_list.h"
#include "storage/resource_utility.h"

namespace {

using namespace lumisk;

struct Options {
    std::optional<std::string> problem;
    std::optional<std::string> documents;
};

// What the command line asks for: to play (with its options), or only to print the usage or
// the version. Read before any window system is opened, so the printing needs no display.
struct CommandLine {
    enum class Action { kPlay, kHelp, kVersion, kMistake };
    Action action = Action::kPlay;
    Options options;
    QString usage;
    QString mistake;
};

CommandLine readCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Lumisk, a pencil-puzzle player: opens on the opening screen; a touch "
                       "or click leads to the menu."));
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help({"h", "help"}, QStringLiteral("Print this usage and exit."));
    const QCommandLineOption version({"v", "version"},
                                     QStringLiteral("Print the version and exit."));
    const QCommandLineOption problem(
        "problem", QStringLiteral("Open problem N (from 0) of the bundle collection COLLECTION."),
        QStringLiteral("COLLECTION:N"));
    const QCommandLineOption documents(
        "documents", QStringLiteral("Keep progress and saved games in DIRECTORY."),
        QStringLiteral("DIRECTORY"));
    parser.addOptions({help, version, problem, documents});
    CommandLine line;
    line.usage = parser.helpText();
    if (!parser.parse(arguments)) {
        line.action = CommandLine::Action::kMistake;
        line.mistake = parser.errorText();
    } else if (!parser.positionalArguments().isEmpty()) {
        line.action = CommandLine::Action::kMistake;
        line.mistake =
            QStringLiteral("unexpected argument '%1'").arg(parser.positionalArguments().front());
    } else if (parser.isSet(help)) {
        line.action = CommandLine::Action::kHelp;
    } else if (parser.isSet(version)) {
        line.action = CommandLine::Action::kVersion;
    }
    if (parser.isSet(problem)) {
        line.options.problem = parser.value(problem).toStdString();
    }
    if (parser.isSet(documents)) {
        line.options.documents = parser.value(documents).toStdString();
    }
    return line;
}

// The problem named "COLLECTION:N"; null (with a message) when there is none.
std::shared_ptr<Problem> findProblem(const ProblemInfoLoader& store, const std::string& wanted) {
    const auto colon = wanted.rfind(':');
    const auto number = colon == std::string::npos
                            ? std::nullopt
                            : parseStrictInteger(std::string_view(wanted).substr(colon + 1));
    if (!number) {
        std::fprintf(stderr, "lumisk: --problem wants COLLECTION:N, not %s\n", wanted.c_str());
        return nullptr;
    }
    const ProblemCollection collection = store.loadProblemCollection(wanted.substr(0, colon));
    if (*number < 0 || *number >= static_cast<int>(collection.problems().size())) {
        std::fprintf(stderr, "lumisk: no problem %s in the bundle %s\n", wanted.c_str(),
                     store.resources().bundleDirectory().c_str());
        return nullptr;
    }
    return collection.problems()[static_cast<std::size_t>(*number)];
}

}  // namespace

int main(int argc, char** argv) {
    // A save over the file-size limit then fails and is reported instead of killing us.
    ignoreFileSizeLimitSignal();
    CommandLine line;
    {
        // A core application reads the arguments (and names the program in the usage); it
        // needs no display, so --help and --version work without one.
        const QCoreApplication reader(argc, argv);
        line = readCommandLine(QCoreApplication::arguments());
    }
    switch (line.action) {
        case CommandLine::Action::kHelp:
            std::fputs(line.usage.toLocal8Bit().constData(), stdout);
            return 0;
        case CommandLine::Action::kVersion:
            std::printf("lumisk %s\n", LUMISK_VERSION);
            return 0;
        case CommandLine::Action::kMistake:
            std::fprintf(stderr, "lumisk: %s\n%s", line.mistake.toLocal8Bit().constData(),
                         line.usage.toLocal8Bit().constData());
            return 2;
        case CommandLine::Action::kPlay:
            break;
    }
    const Options& options = line.options;
    QApplication app(argc, argv);
    FirstPaintProbe::installIfAsked();
    QApplication::setApplicationName("Lumisk");
    QApplication::setDesktopFileName("lumisk");
    // The bundle's largest picture decodes to 3 MB; a damaged one may not take more.
    QImageReader::setAllocationLimit(32);
    const auto bundle = findBundleDirectory(QCoreApplication::applicationFilePath().toStdString(),
                                            LUMISK_BUNDLE_DIR);
    if (!bundle) {
        std::fprintf(stderr, "lumisk: cannot find the resource bundle (%s or %s)\n",
                     kInstalledBundle, LUMISK_BUNDLE_DIR);
        return 1;
    }
    setAssetBundle(*bundle);
    const std::string documents = options.documents.value_or(
        QStandardPaths::writableLocation(QStandardPaths::AppDataLocation).toStdString());
    QDir().mkpath(QString::fromStdString(documents));
    // The one save store; every screen reads and saves through it.
    ProblemInfoLoader store(StoreDirectories{.bundle = *bundle, .documents = documents});
    store.resources().removeLeftoverSaves();

    std::shared_ptr<Problem> problem;
    if (options.problem) {
        problem = findProblem(store, *options.problem);
        if (!problem) {
            return 1;
        }
    }

    LumiskAppDelegate delegate(store);
    setNetworkActivityIndicatorObserver([](bool busy) {
        if (busy) {
            QApplication::setOverrideCursor(Qt::BusyCursor);
        } else {
            QApplication::restoreOverrideCursor();
        }
    });
    quitOnTerminationSignals();
    QObject::connect(&app, &QApplication::aboutToQuit, &delegate, [&delegate] {
        delegate.applicationWillTerminate();
        if (ScreenWindow* window = delegate.window()) {
            window->setCurrentController(nullptr);
        }
    });
    delegate.applicationDidFinishLaunching();
    if (problem) {
        delegate.changeViewProblem(problem, true);
    }
    const int status = app.exec();
    setNetworkActivityIndicatorObserver(nullptr);
    return status;
}
