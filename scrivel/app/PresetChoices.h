#pragma once
// The platform the main window's commands talk to: the program's own, with
// open-file dialogs that can be answered in advance. File > Open Recent, the
// offer to reopen the last files and a ROM dropped on the window run the
// ordinary Open ROM command with the files already chosen.

#include <map>
#include <string>

#include "platform/Platform.h"

namespace scrivel::app {

class PresetChoices : public platform::Platform {
public:
    explicit PresetChoices(platform::Platform& inner) : inner_(inner) {}

    // The next open-file dialog titled dialogTitle returns path without
    // being shown.
    void preset(const std::string& dialogTitle, const std::string& path) { presets_[dialogTitle] = path; }
    void clear() { presets_.clear(); }

    void showMessage(const std::string& text) override { inner_.showMessage(text); }
    platform::Answer ask(const std::string& text, const std::string& caption, bool withCancel) override
    {
        return inner_.ask(text, caption, withCancel);
    }
    std::string workingFolder() override { return inner_.workingFolder(); }
    bool setWorkingFolder(const std::string& folder) override { return inner_.setWorkingFolder(folder); }
    std::vector<std::string> findFiles(const std::string& folder, const std::string& pattern) override
    {
        return inner_.findFiles(folder, pattern);
    }
    void processEvents() override { inner_.processEvents(); }

protected:
    std::optional<std::string> runOpenDialog(const platform::FileDialogRequest& request) override
    {
        auto preset = presets_.find(request.title);
        if (preset == presets_.end()) return inner_.openFile(request);
        std::string path = preset->second;
        presets_.erase(preset);
        return path;
    }
    std::optional<std::string> runSaveDialog(const platform::FileDialogRequest& request) override
    {
        return inner_.saveFile(request);
    }

private:
    platform::Platform& inner_;
    std::map<std::string, std::string> presets_;
};

}  // namespace scrivel::app
