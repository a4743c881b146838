#pragma once
// One check for the grammars' error tables: each source fails to parse with its message at its
// line and column.

#include <gtest/gtest.h>

#include <initializer_list>

#include "core/script/parse/ScriptParser.h"

namespace wf::test {

/// A source that does not parse, with the message and the place an author sees.
struct ParseErrorCase {
    const char* source;
    const char* message;
    int line, column;
};

inline void ExpectParseErrors(std::initializer_list<ParseErrorCase> cases,
                              const ParseOptions& options) {
    for (const ParseErrorCase& c : cases) {
        SCOPED_TRACE(c.source);
        auto p = ParseText(c.source, options);
        ASSERT_FALSE(p.result.ok());
        EXPECT_EQ(p.error.message, c.message);
        EXPECT_EQ(p.error.line, c.line);
        EXPECT_EQ(p.error.column, c.column);
    }
}

}  // namespace wf::test
