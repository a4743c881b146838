/*
 * Splits an in-memory text into line records, and walks any LineSource one character at a time up
 * to an optional stop line and column. Refetch reloads the line count and the current line when
 * the source's change counter moves, unless the source reports that it never changes.
 */
#include "core/script/parse/SourceStream.h"

#include <algorithm>

namespace wf {

TextLineSource::TextLineSource(std::string text) : text_(std::move(text)) {
    std::size_t start = 0;
    while (start <= text_.size()) {
        std::size_t end = text_.find('\n', start);
        const bool last = end == std::string::npos;
        if (last) end = text_.size();
        std::size_t len = end - start;
        if (len > 0 && text_[start + len - 1] == '\r') --len;
        // The piece after the last line feed is kept only if it is not empty: "a\nb\n" gives two
        // lines, and "" gives none.
        if (!last || len > 0) lines_.push_back({start, static_cast<int>(len)});
        if (last) break;
        start = end + 1;
    }
}

SourceStream::SourceStream(const LineSource& source) : source_(&source) {
    changeCounter_ = source.ChangeCounter();
    watchChanges_ = source.MayChange();
    lineCount_ = source.LineCount();
    // Lines after the stop line are never counted.
    if (source.HasStop()) lineCount_ = std::min(lineCount_, source.StopLine() + 1);
    LoadLine();
}

void SourceStream::LoadLine() {
    if (line_ >= lineCount_) {
        chars_ = nullptr;
        length_ = 0;
        atStopLine_ = false;
        return;
    }
    chars_ = source_->LineChars(line_);
    length_ = source_->LineLength(line_);
    atStopLine_ = source_->HasStop() && line_ == source_->StopLine();
    // On the stop line the length is cut to the stop column, clamped to the range 0..length.
    if (atStopLine_) length_ = std::clamp(source_->StopColumn(), 0, length_);
}

void SourceStream::Refetch() {
    changeCounter_ = source_->ChangeCounter();
    lineCount_ = source_->LineCount();
    if (source_->HasStop()) lineCount_ = std::min(lineCount_, source_->StopLine() + 1);
    LoadLine();
}

void SourceStream::Advance() {
    if (line_ >= lineCount_) return;
    if (column_ < length_) {
        ++column_;
        return;
    }
    // At the end of the stop line the stream stays put, so Peek keeps returning 0.
    if (atStopLine_) return;
    // Past the line end: the next line that has at least one character.
    column_ = 0;
    // Empty lines are skipped, so "a\n\nb" reads as 'a', '\n', 'b'. The stop line is not skipped
    // even when empty, so Peek can still report StopReached there.
    do {
        ++line_;
    } while (line_ < lineCount_ && source_->LineLength(line_) == 0 &&
             !(source_->HasStop() && line_ == source_->StopLine()));
    LoadLine();
}

}  // namespace wf
