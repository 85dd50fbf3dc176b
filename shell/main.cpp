// lumisk: the game. Starts with the opening screen; a touch leads to the top menu.
//   lumisk [--problem COLLECTION:N] [--documents DIRECTORY]
// --problem opens problem N (from 0) of a bundle collection at once, with its saved moves,
// for puzzle authors; leaving it shows that collection's list. Progress and saved games
// live in DIRECTORY (default: the desktop's application data folder). Closing the window
// or ending the session during a game saves it for resuming.
#include <QApplication>
#include <QDir>
#include <QStandardPaths>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include "core/value.h"
#include "platform/network_activity_indicator.h"
#include "shell/bundle_location.h"
#include "shell/lumisk_app_delegate.h"
#include "shell/termination_signals.h"
#include "storage/problem_info_loader.h"
#include "storage/resource_utility.h"

namespace {

using namespace lumisk;

constexpr const char* kUsage =
    "usage: lumisk [--problem COLLECTION:N] [--documents DIRECTORY]\n"
    "  --problem    open problem N (from 0) of the bundle collection COLLECTION\n"
    "  --documents  keep progress and saved games in DIRECTORY\n";

struct Options {
    std::optional<std::string> problem;
    std::optional<std::string> documents;
};

std::optional<Options> readOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--problem") == 0 && i + 1 < argc) {
            options.problem = argv[++i];
        } else if (std::strcmp(argv[i], "--documents") == 0 && i + 1 < argc) {
            options.documents = argv[++i];
        } else {
            return std::nullopt;
        }
    }
    return options;
}

// The problem named "COLLECTION:N"; null (with a message) when there is none.
std::shared_ptr<Problem> findProblem(const std::string& wanted) {
    const auto colon = wanted.rfind(':');
    const auto number = colon == std::string::npos
                            ? std::nullopt
                            : parseStrictInteger(std::string_view(wanted).substr(colon + 1));
    if (!number) {
        std::fputs(kUsage, stderr);
        return nullptr;
    }
    const ProblemCollection collection =
        ProblemInfoLoader::loadProblemCollection(wanted.substr(0, colon));
    if (*number < 0 || *number >= static_cast<int>(collection.problems().size())) {
        std::fprintf(stderr, "lumisk: no problem %s in the bundle %s\n", wanted.c_str(),
                     ResourceUtility::bundleDirectory().c_str());
        return nullptr;
    }
    return collection.problems()[static_cast<std::size_t>(*number)];
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Lumisk");
    QApplication::setDesktopFileName("lumisk");
    const std::optional<Options> options = readOptions(argc, argv);
    if (!options) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    const auto bundle = findBundleDirectory(QCoreApplication::applicationFilePath().toStdString(),
                                            LUMISK_BUNDLE_DIR);
    if (!bundle) {
        std::fprintf(stderr, "lumisk: cannot find the resource bundle (%s or %s)\n",
                     kInstalledBundle, LUMISK_BUNDLE_DIR);
        return 1;
    }
    ResourceUtility::setBundleDirectory(*bundle);
    const std::string documents = options->documents.value_or(
        QStandardPaths::writableLocation(QStandardPaths::AppDataLocation).toStdString());
    QDir().mkpath(QString::fromStdString(documents));
    ResourceUtility::setDocumentsDirectory(documents);

    std::shared_ptr<Problem> problem;
    if (options->problem) {
        problem = findProblem(*options->problem);
        if (!problem) {
            return 1;
        }
    }

    LumiskAppDelegate delegate;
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
