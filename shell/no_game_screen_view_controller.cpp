// The notice shown in place of a game screen that cannot be made.
#include "shell/no_game_screen_view_controller.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/deferred_call.h"
#include "platform/fonts.h"
#include "platform/view_frame.h"
#include "shell/shell_strings.h"

namespace lumisk {

// Builds a centred title, a message and a return button, and leads the player back through the
// navigator. The constructor only keeps the message's key; the text is looked up when loadView
// makes the widgets. A click does not switch at once but posts changeNaviView to the event loop.
NoGameScreenViewController::NoGameScreenViewController(ShellNavigator* navigator,
                                                       std::string message)
    : navigator_(navigator), message_(std::move(message)) {}

NoGameScreenViewController::~NoGameScreenViewController() = default;

void NoGameScreenViewController::loadView() {
    auto root = std::make_unique<QWidget>();
    setViewBackgroundColor(*root, Color{1, 1, 1, 1});
    setViewFrame(*root, applicationFrame());
    auto* layout = new QVBoxLayout(root.get());  // owned by the root view
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(18);
    // The space left over is shared 1 to 2 between top and bottom, so 90 spare points put 30 above
    // the notice and 60 below it.
    layout->addStretch(1);
    auto* title = new QLabel(QString::fromStdString(localizedText("NoGameScreenTitle")));
    title->setFont(boldSystemFontOfSize(20));
    title->setAlignment(Qt::AlignCenter);
    title->setWordWrap(true);
    layout->addWidget(title);
    auto* message = new QLabel(QString::fromStdString(localizedText(message_)));
    message->setFont(systemFontOfSize(15));
    message->setAlignment(Qt::AlignCenter);
    message->setWordWrap(true);
    layout->addWidget(message);
    auto* button = new QPushButton(QString::fromStdString(localizedText("NoGameScreenReturn")));
    button->setFont(boldSystemFontOfSize(15));
    button->setMinimumHeight(44);
    returnButton_ = button;
    layout->addWidget(button);
    layout->addStretch(2);
    QObject::connect(button, &QAbstractButton::clicked, this, [this] {
        if (ShellNavigator* navigator = navigator_) {
            // The switch destroys this screen and its button, so it has to wait until the click
            // handler has returned. The lambda holds the navigator itself rather than `this`,
            // which may be gone by then.
            callSoon(navigator, [navigator] { navigator->changeNaviView(); });
        }
    });
    setView(std::move(root));
}

}  // namespace lumisk
