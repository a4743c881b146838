#pragma once
// The character stream a parse reads: it walks the lines of a text buffer one character at a
// time. Its whole state is a small plain value, copied to save a position and copied back to
// backtrack.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/script/parse/ScriptSyntaxTree.h"

namespace wf {

/// What a text buffer offers to be parsed: its lines, a change counter and an optional stop.
class LineSource {
  public:
    virtual ~LineSource() = default;
    /// The number of lines.
    virtual int LineCount() const = 0;
    /// The length of line `i` (without its line end).
    virtual int LineLength(int i) const = 0;
    /// The characters of line `i`.
    virtual const char* LineChars(int i) const = 0;
    /// Changes whenever the buffer's text changes.
    virtual std::uint32_t ChangeCounter() const { return 0; }
    /// False for a text that never changes while it is parsed (its counter is not watched).
    virtual bool MayChange() const { return true; }
    /// When true, lines after `stopLine` are not read and that line is cut at `stopColumn`.
    virtual bool HasStop() const { return false; }
    virtual int StopLine() const { return 0; }
    virtual int StopColumn() const { return 0; }
    /// Called when the stream runs into the stop position, before it reports the end.
    virtual void StopReached() const {}
};

/// A text held in memory, split into lines at line feeds (a carriage return before a line
/// feed is not part of the line).
class TextLineSource : public LineSource {
  public:
    explicit TextLineSource(std::string text);
    bool MayChange() const override { return false; }
    int LineCount() const override { return static_cast<int>(lines_.size()); }
    int LineLength(int i) const override { return lines_[static_cast<std::size_t>(i)].length; }
    const char* LineChars(int i) const override {
        return text_.data() + lines_[static_cast<std::size_t>(i)].offset;
    }

  private:
    struct Line {
        std::size_t offset;
        int length;
    };
    std::string text_;
    std::vector<Line> lines_;
};

/// A position in a `LineSource`, read one character at a time.
class SourceStream {
  public:
    explicit SourceStream(const LineSource& source);

    /// The character here: a line feed at the end of a line, NUL at the end of the input.
    char Peek() const {
        if (watchChanges_ && changeCounter_ != source_->ChangeCounter()) {
            const_cast<SourceStream*>(this)->Refetch();
        }
        if (column_ < length_) return chars_[column_];
        if (line_ >= lineCount_) return 0;
        if (atStopLine_) {
            source_->StopReached();
            return 0;
        }
        return '\n';
    }
    /// Moves one character on; past a line end to the next line that is not empty.
    void Advance();
    /// True at the end of the input.
    bool AtEnd() const { return Peek() == 0; }

    /// The 0-based line index.
    int Line() const { return line_; }
    /// The 0-based column.
    int Column() const { return column_; }
    /// The position as stored in nodes.
    /// A key that orders and identifies positions (wider than a SourcePosition).
    std::uint64_t Key() const {
        return static_cast<std::uint64_t>(line_) << 32 | static_cast<std::uint32_t>(column_);
    }
    SourcePosition Position() const {
        return MakePosition(static_cast<std::uint32_t>(line_), static_cast<std::uint32_t>(column_));
    }
    /// True when this position is before `other` (by line, then column).
    bool Before(const SourceStream& other) const {
        return line_ != other.line_ ? line_ < other.line_ : column_ < other.column_;
    }

  private:
    void LoadLine();
    void Refetch();

    const LineSource* source_;
    const char* chars_ = nullptr;
    int lineCount_ = 0;  ///< lines that may be read (up to and including the stop line)
    int line_ = 0;
    int column_ = 0;
    int length_ = 0;  ///< usable length of the current line
    bool atStopLine_ = false;
    bool watchChanges_ = true;
    std::uint32_t changeCounter_ = 0;
};

}  // namespace wf
