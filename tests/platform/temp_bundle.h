// Fresh temporary bundle and documents directories for the life of the object, with a save
// store over them (store()) and the screens' asset bundle pointed at the bundle (back to
// none afterwards), so tests never see the player's files. The bundle starts with the
// project's own string tables and pictures copied in.
#pragma once

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <filesystem>
#include <string>

#include "core/value.h"
#include "platform/asset_bundle.h"
#include "platform/bundle_image.h"
#include "platform/localized_string.h"
#include "storage/problem_info_loader.h"
#include "storage/property_list.h"

namespace lumisk::test {

class TempBundle {
public:
    TempBundle() : store_(StoreDirectories{.bundle = bundle(), .documents = documents()}) {
        namespace fs = std::filesystem;
        const fs::path source = fs::path(LUMISK_SOURCE_DIR) / "resources";
        std::error_code error;
        fs::copy(source, bundle(), fs::copy_options::recursive, error);
        setAssetBundle(bundle());
        clearImageCache();
        clearLocalizedStringCache();
    }
    ~TempBundle() {
        setAssetBundle({});
        clearImageCache();
        clearLocalizedStringCache();
    }
    TempBundle(const TempBundle&) = delete;
    TempBundle& operator=(const TempBundle&) = delete;

    std::filesystem::path bundle() const { return bundle_.path().toStdString(); }
    // The save store over the two directories; it outlives every screen a test makes.
    ProblemInfoLoader& store() { return store_; }
    const ProblemInfoLoader& store() const { return store_; }
    std::filesystem::path documents() const { return documents_.path().toStdString(); }
    std::filesystem::path document(const std::string& name) const { return documents() / name; }
    bool hasDocument(const std::string& name) const {
        return std::filesystem::exists(document(name));
    }

    // Writes the three settings into the preference file.
    void setSettings(bool touchSound, bool rotateBoard, bool shiftBoard) const {
        writePropertyList(document("preference.plist"),
                          Value(Value::Dictionary{{"touch_sound", Value(touchSound)},
                                                  {"rotate_board", Value(rotateBoard)},
                                                  {"shift_board", Value(shiftBoard)}}));
    }
    // Writes a collection file into the bundle.
    void addCollection(const std::string& name, const Value::Array& problems) const {
        writePropertyList(bundle() / (name + ".plist"), Value(problems));
    }

private:
    QTemporaryDir bundle_;
    QTemporaryDir documents_;
    ProblemInfoLoader store_;
};

}  // namespace lumisk::test
