// lumisk: opens one problem's game screen in a window, until the navigation shell takes
// over the start of the program.
//   lumisk [--problem COLLECTION:N] [--documents DIRECTORY]
// Without --problem it resumes the game saved for resuming, or else opens the first problem
// of the sample collection. Leaving the game screen ends the program; closing the window
// during a game saves it for resuming.
#include <QApplication>
#include <QDir>
#include <QStandardPaths>
#include <QTimer>
#include <cstdio>
#include <cstring>
#include <string>

#include "board/screen_navigator.h"
#include "board/screen_registry.h"
#include "core/value.h"
#include "platform/screen_window.h"
#include "storage/problem_info_loader.h"
#include "storage/resource_utility.h"

namespace {

using namespace lumisk;

// Starts the program on a single game screen. The arguments are read first, then the bundle and
// documents directories are set, because the loading of saved games and collections that follows
// goes through them. The problem comes from the resume data or from a collection, its puzzle id
// selects the screen, and the window takes ownership of that screen. There are two ways out: the
// navigator removes the screen before quitting, while any other quit finds it still in place and
// suspends its board.
constexpr const char* kUsage =
    "usage: lumisk [--problem COLLECTION:N] [--documents DIRECTORY]\n"
    "  --problem    open problem N (from 0) of the bundle collection COLLECTION\n"
    "  --documents  keep progress and saved games in DIRECTORY\n";

// Leaving the game screen ends the program; the screen goes first, so nothing is saved
// for resuming on the way out.
class LeaveToQuit : public ScreenNavigator {
public:
    explicit LeaveToQuit(ScreenWindow& window) : window_(window) {}
    void changeViewProblemCollection(const std::string&, const std::optional<std::string>&,
                                     bool) override {
        // Deferred to the event loop, so that the screen making this call is not removed while its
        // own method is still running.
        QTimer::singleShot(0, [this] {
            // Must come before quit(): the aboutToQuit handler in main then finds no game screen
            // and skips suspendedBoard().
            window_.setCurrentController(nullptr);
            QApplication::quit();
        });
    }

private:
    ScreenWindow& window_;
};

std::filesystem::path bundleDirectory(const char* program) {
    const std::filesystem::path built(LUMISK_BUNDLE_DIR);
    std::error_code error;
    // With the error_code overload a failed lookup does not throw; it counts as no directory, and
    // the folder beside the program is used.
    if (std::filesystem::is_directory(built, error)) {
        return built;
    }
    return std::filesystem::path(program).parent_path() / "resources";
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Lumisk");
    std::optional<std::string> problemArgument;
    std::optional<std::string> documents;
    for (int i = 1; i < argc; ++i) {
        // A flag given last, without its value, fails this test and ends in the usage message with
        // status 2.
        if (std::strcmp(argv[i], "--problem") == 0 && i + 1 < argc) {
            problemArgument = argv[++i];
        } else if (std::strcmp(argv[i], "--documents") == 0 && i + 1 < argc) {
            documents = argv[++i];
        } else {
            std::fputs(kUsage, stderr);
            return 2;
        }
    }
    ResourceUtility::setBundleDirectory(bundleDirectory(argv[0]));
    const std::string documentsDirectory = documents.value_or(
        QStandardPaths::writableLocation(QStandardPaths::AppDataLocation).toStdString());
    QDir().mkpath(QString::fromStdString(documentsDirectory));
    ResourceUtility::setDocumentsDirectory(documentsDirectory);
    ResourceUtility::updateSettingsBundleResources();

    std::shared_ptr<Problem> problem;
    std::optional<ProblemAndHistory> resume;
    // An explicit --problem takes precedence over a saved game. If loading the saved game yields
    // nothing, resume stays empty and the block below opens a problem instead.
    if (!problemArgument && ProblemInfoLoader::hasResumeData()) {
        resume = ProblemInfoLoader::loadResumeProblemAndHistory();
    }
    if (!resume) {
        const std::string wanted = problemArgument.value_or("sample:0");
        // Splits at the last colon, so "a:b:3" means problem 3 of collection "a:b". Without a
        // colon there is no number, and the check below returns before colon is used to cut the
        // name.
        const auto colon = wanted.rfind(':');
        const auto number = colon == std::string::npos
                                ? std::nullopt
                                : parseStrictInteger(std::string_view(wanted).substr(colon + 1));
        if (!number) {
            std::fputs(kUsage, stderr);
            return 2;
        }
        const ProblemCollection collection =
            ProblemInfoLoader::loadProblemCollection(wanted.substr(0, colon));
        // A collection of 5 problems accepts 0 to 4; an empty one refuses every number.
        if (*number < 0 || *number >= static_cast<int>(collection.problems().size())) {
            std::fprintf(stderr, "lumisk: no problem %s in the bundle\n", wanted.c_str());
            return 1;
        }
        // The shared pointer keeps the problem alive once the local collection is gone.
        problem = collection.problems()[*number];
    }
    const int puzzle = resume ? resume->problem()->puzzle() : problem->puzzle();
    std::unique_ptr<UIBoardViewController> screen = makeScreenFor(puzzle);
    if (!screen) {
        std::fprintf(stderr, "lumisk: puzzle id %d has no game screen\n", puzzle);
        return 1;
    }

    ScreenWindow window;
    window.setWindowTitle("Lumisk");
    window.resize(320, 480);
    LeaveToQuit navigator(window);
    screen->setNavigator(&navigator);
    // Taken before the move below empties screen; the load calls still need to reach the game.
    UIBoardViewController* game = screen.get();
    window.setCurrentController(std::move(screen));
    if (resume) {
        game->resumeProblem(*resume);
    } else {
        game->loadProblem(problem, true);
    }
    QObject::connect(&app, &QApplication::aboutToQuit, [&window] {
        // Gives null when the navigator has already cleared the window, so only a game still on
        // screen is suspended.
        if (auto* current = dynamic_cast<UIBoardViewController*>(window.currentController())) {
            current->suspendedBoard();
        }
        // Lets go of the screen while navigator, whose address it was given, still exists;
        // navigator is destroyed before window when main returns.
        window.setCurrentController(nullptr);
    });
    window.show();
    return app.exec();
}
