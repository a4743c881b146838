#pragma once
// The two script grammars, each built once on first use and read-only afterwards.

#include "core/script/parse/ParseRule.h"

namespace wf {

/// A built grammar: its rules and the two top rules.
struct Grammar {
    RuleSet rules;
    const ParseRule* script = nullptr;  ///< a whole script
    const ParseRule* header = nullptr;  ///< a header: includes and defines only
};

/// The Lisp-syntax grammar; with `allowBraces`, a `{...}` text is also a value.
const Grammar& LispGrammar(bool allowBraces);

/// The C++-syntax grammar.
const Grammar& CppGrammar();

}  // namespace wf
