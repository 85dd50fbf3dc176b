// System sounds on QSoundEffect.
#include "platform/system_sound.h"

#include <QSoundEffect>
#include <QUrl>
#include <fstream>
#include <map>
#include <memory>

namespace lumisk {

namespace {

// Keeps the loaded effects in one table keyed by handle, shared by the functions below through
// sounds(), which builds it on first use.
struct Sounds {
    std::map<SystemSoundID, std::unique_ptr<QSoundEffect>> effects;
    SystemSoundID next = 1;
    std::function<void(SystemSoundID)> observer;
};

Sounds& sounds() {
    static Sounds s;
    return s;
}

}  // namespace

SystemSoundID createSystemSound(const std::filesystem::path& file) {
    std::error_code error;
    // The error_code form reports a missing file without throwing; opening the file then tests
    // that it can be read.
    if (!std::filesystem::is_regular_file(file, error) || !std::ifstream(file).good()) {
        return 0;
    }
    auto effect = std::make_unique<QSoundEffect>();
    effect->setSource(QUrl::fromLocalFile(QString::fromStdString(file.string())));
    Sounds& s = sounds();
    // Handles count up from 1, so 0 stays free to mean failure, and disposing a sound does not
    // free its number for the next.
    const SystemSoundID id = s.next++;
    s.effects[id] = std::move(effect);
    return id;
}

void playSystemSound(SystemSoundID sound) {
    Sounds& s = sounds();
    const auto it = s.effects.find(sound);
    if (it == s.effects.end()) {
        return;
    }
    it->second->play();
    // Told after the start was requested, whether or not anything is heard.
    if (s.observer) {
        s.observer(sound);
    }
}

void disposeSystemSound(SystemSoundID sound) {
    sounds().effects.erase(sound);
}

int liveSystemSoundCount() {
    return static_cast<int>(sounds().effects.size());
}

void setSystemSoundPlayObserver(std::function<void(SystemSoundID)> observer) {
    sounds().observer = std::move(observer);
}

}  // namespace lumisk
