#pragma once
// Compile diagnostics: every problem the compiler finds is collected as a CompileResult in a
// CompileLog and the compilation goes on, so that one pass reports every error of a script.
// The output pane and the command-line tool print each result as one line.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace wf {

/// Longest diagnostic message; longer ones are cut, not rejected.
inline constexpr std::size_t kMaxCompileMessage = 299;

/// The kind of a diagnostic.
enum class CompileResultKind { Error, Warning, Information };

/// One diagnostic: message, script file, 1-based line, 0-based column and kind.
struct CompileResult {
    std::string message;
    std::string file;
    int line = 0;
    int column = 0;
    CompileResultKind kind = CompileResultKind::Error;
};

/// The output line of a diagnostic: "  [Error]: FILE: MESSAGE  Line: L, col: C" (or
/// "[Warning]"; FILE is the file's name, left out with its colon when the result has none); an
/// information result is its message alone.
std::string FormatCompileResult(const CompileResult& result);

/// The diagnostics of one or more compilations with their counts.
class CompileLog {
  public:
    /// Adds a diagnostic, its message cut to kMaxCompileMessage characters.
    void Add(CompileResult result);
    /// Adds an information line (per-script and summary lines).
    void Inform(std::string text);

    const std::vector<CompileResult>& Results() const { return results_; }
    int Errors() const { return errors_; }
    int Warnings() const { return warnings_; }
    /// "N errors, M warnings." for the counts so far.
    std::string Summary() const;

  private:
    std::vector<CompileResult> results_;
    int errors_ = 0;
    int warnings_ = 0;
};

}  // namespace wf
