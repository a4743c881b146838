/*
 * Gathers the .sc and .sh files directly inside three folders under `data`, parses each in its own
 * syntax, rewrites it in the C++ syntax and checks that this text parses too, then writes both
 * texts as seeds into one folder per target. A file that cannot be read or parsed is reported and
 * skipped while the rest continue, and the result turns false; a folder that cannot be listed
 * stops the run at once.
 */
#include "SourceSeeds.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

#include "core/script/parse/ScriptParser.h"
#include "core/script/parse/SourceWriter.h"

namespace {

// Always returns false, so a caller can report and clear its status in one assignment.
bool Fail(const std::string& what) {
    std::fprintf(stderr, "make-fuzz-seeds: %s\n", what.c_str());
    return false;
}

void Write(const std::filesystem::path& out, const std::string& target, const std::string& name,
           const std::string& text) {
    // Made on every write, so the first seed of a target creates its folder.
    std::filesystem::create_directories(out / target);
    std::ofstream(out / target / name, std::ios::binary) << text;
}

// The text of a file, or nothing when it cannot be read.
bool Read(const std::filesystem::path& file, std::string& text) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    // Binary mode keeps the bytes, line endings included, exactly as the parser will see them.
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

}  // namespace

bool WriteSourceSeeds(const std::filesystem::path& data, const std::filesystem::path& out) {
    std::vector<std::filesystem::path> files;
    for (const char* folder : {"Template/src", "Samples", "include"}) {
        std::error_code ec;
        // The error_code overload does not throw: a missing folder leaves `ec` set and the loop
        // empty, which the check below catches.
        for (const auto& entry : std::filesystem::directory_iterator(data / folder, ec)) {
            const std::string ext = entry.path().extension().string();
            if (ext == ".sc" || ext == ".sh") files.push_back(entry.path());
        }
        if (ec) return Fail("cannot list " + (data / folder).string());
    }
    bool ok = true;
    for (const std::filesystem::path& file : files) {
        std::string text;
        if (!Read(file, text)) {
            // The loop carries on so that every bad file is reported, not just the first.
            ok = Fail("cannot read " + file.string());
            continue;
        }
        const bool header = file.extension() == ".sh";
        wf::ParseOptions lisp;
        lisp.header = header;
        const auto parsed = wf::ParseText(text, lisp);
        if (!parsed.result.ok()) {
            ok = Fail(file.string() + ": " + parsed.error.OutputLine());
            continue;
        }
        // Every seed must parse as the target reads it, so that it reaches the grammar's end.
        const std::string cppText = wf::WriteSource(*parsed.script, wf::SourceSyntax::Cpp);
        // Copying the first options keeps `header`, so a header's converted text is read back as a
        // header.
        wf::ParseOptions cpp = lisp;
        cpp.language = wf::ScriptLanguage::Cpp;
        if (!wf::ParseText(cppText, cpp).result.ok()) {
            ok = Fail(file.string() + " does not read back in the C++ syntax");
            continue;
        }
        const std::string name = file.filename().string();
        const std::string stem = file.stem().string();
        if (header) {
            // The header target reads the C++ syntax when the first byte is odd: prefix a
            // space (even) or a tab (odd) to choose.
            Write(out, "fuzz_header_grammar", name, " " + text);
            Write(out, "fuzz_header_grammar", stem + ".cpp.sh", "\t" + cppText);
        } else {
            Write(out, "fuzz_lisp_grammar", name, text);
            Write(out, "fuzz_cpp_grammar", stem + ".scp", cppText);
        }
    }
    return ok;
}
