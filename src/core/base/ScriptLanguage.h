#pragma once
// The two syntaxes a script can be written in. A game records its choice in game.ini; the
// parser, the compiler and source output all take this one type.

namespace wf {

/// The syntax a script is written in (the numbers are the game-language setting's values).
enum class ScriptLanguage : int { Lisp = 1, Cpp = 2 };

}  // namespace wf
