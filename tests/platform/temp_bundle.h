// Points the program's bundle and documents directories at fresh temporary ones for the
// life of the object (and back to none afterwards), so tests never see the player's files.
// The bundle starts with the project's own string tables and pictures copied in.
#pragma once

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <filesystem>
#include <string>

#include "core/value.h"
#include "platform/bundle_image.h"
#include "platform/localized_string.h"
#include "storage/property_list.h"
#include "storage/resource_utility.h"

namespace lumisk::test {

class TempBundle {
public:
    TempBundle() {
        namespace fs = std::filesystem;
        const fs::path source = fs::path(LUMISK_SOURCE_DIR) / "resources";
        std::error_code error;
        fs::copy(source, bundle(), fs::copy_options::recursive, error);
        ResourceUtility::setBundleDirectory(bundle());
        ResourceUtility::setDocumentsDirectory(documents());
        clearImageCache();
        clearLocalizedStringCache();
    }
    ~TempBundle() {
        ResourceUtility::setBundleDirectory({});
        ResourceUtility::setDocumentsDirectory({});
        clearImageCache();
        clearLocalizedStringCache();
    }
    TempBundle(const TempBundle&) = delete;
    TempBundle& operator=(const TempBundle&) = delete;

    std::filesystem::path bundle() const { return bundle_.path().toStdString(); }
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
};

}  // namespace lumisk::test
