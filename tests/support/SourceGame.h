#pragma once
// A game's source folder for class browser tests: scripts and headers written from text, and
// the build inputs that list them.

#include <filesystem>
#include <fstream>
#include <string>

#include "core/browse/ClassBrowser.h"
#include "support/GameBuilder.h"

namespace wf::test {

class SourceGame {
  public:
    SourceGame() { std::filesystem::create_directories(Src()); }

    std::filesystem::path Src() const { return dir_.Folder() / "src"; }

    /// Writes src/NAME and returns its path (not listed).
    std::filesystem::path Write(const std::string& name, const std::string& text) {
        const std::filesystem::path path = Src() / name;
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    /// Writes src/NAME and lists it as the next script of the game.
    std::filesystem::path Add(const std::string& name, const std::string& text) {
        const std::filesystem::path path = Write(name, text);
        inputs_.scripts.push_back(path);
        return path;
    }
    BrowseInputs Inputs() const {
        BrowseInputs in = inputs_;
        in.sourceFolder = Src();
        return in;
    }

  private:
    GameBuilder dir_;
    BrowseInputs inputs_;
};

}  // namespace wf::test
