#pragma once
// The words of the script language, in one table: which syntax's grammar reads each as a
// keyword, what kind of word it is, and which of the compiler's reserved-word lists holds it.
//
// Both grammars take their keywords from here, the compiler's reserved-word check reads its
// lists from here, and the editors colour exactly the words a syntax's grammar reads as
// keywords. A few reserved words are keywords of neither grammar (`asm`, `super`, the built-in
// object fields ...): the compiler still refuses them as names, but no grammar gives them a
// form of their own.

#include <cstdint>
#include <string_view>
#include <vector>

#include "core/base/ScriptLanguage.h"

namespace wf {

/// What a word does in the language.
enum class KeywordCategory : std::uint8_t {
    Form,          ///< opens a top-level form (`include`, `class`, `procedure` ...)
    Declaration,   ///< part of a declaration (`public`, `of`, `var`, `method` ...)
    Statement,     ///< opens or shapes a statement (`if`, `case`, `return`, `rest` ...)
    Operator,      ///< an operator written as a word (`and`, `not`, `bnot` ...)
    ReservedName,  ///< no keyword of either grammar, only reserved as a name (`self`, `super` ...)
};

/// The compiler's reserved-word list a word belongs to.
enum class ReservedList : std::uint8_t { None, TopLevel, Code, BuiltIn };

// Every word: enumerator, text, category, Lisp keyword, C++ keyword, reserved list.
#define WF_SCRIPT_KEYWORDS(X)                                                              \
    X(Include, "include", Form, true, true, TopLevel)                                      \
    X(Use, "use", Form, true, true, TopLevel)                                              \
    X(Define, "define", Form, true, true, TopLevel)                                        \
    X(Script, "script", Form, true, true, TopLevel)                                        \
    X(Class, "class", Form, true, true, TopLevel)                                          \
    X(Instance, "instance", Form, true, true, TopLevel)                                    \
    X(Procedure, "procedure", Form, true, false, TopLevel)                                 \
    X(Local, "local", Form, true, false, TopLevel)                                         \
    X(String, "string", Form, true, true, TopLevel)                                        \
    X(Synonyms, "synonyms", Form, true, false, TopLevel)                                   \
    X(Synonym, "synonym", Form, false, true, None)                                         \
    X(Public, "public", Declaration, true, true, TopLevel)                                 \
    X(Var, "var", Declaration, true, true, TopLevel)                                       \
    X(Of, "of", Declaration, true, false, Code)                                            \
    X(Properties, "properties", Declaration, true, false, Code)                            \
    X(Method, "method", Declaration, true, false, Code)                                    \
    X(If, "if", Statement, true, true, Code)                                               \
    X(Else, "else", Statement, true, true, Code)                                           \
    X(While, "while", Statement, true, true, Code)                                         \
    X(Do, "do", Statement, true, true, Code)                                               \
    X(For, "for", Statement, true, true, Code)                                             \
    X(Switch, "switch", Statement, true, true, Code)                                       \
    X(Case, "case", Statement, true, true, Code)                                           \
    X(Default, "default", Statement, true, true, Code)                                     \
    X(Return, "return", Statement, true, true, Code)                                       \
    X(Break, "break", Statement, true, true, Code)                                         \
    X(Send, "send", Statement, true, false, Code)                                          \
    X(Rest, "rest", Statement, true, true, Code)                                           \
    X(And, "and", Operator, true, false, Code)                                             \
    X(Or, "or", Operator, true, false, Code)                                               \
    X(Not, "not", Operator, true, false, Code)                                             \
    X(Neg, "neg", Operator, true, false, Code)                                             \
    X(Bnot, "bnot", Operator, true, false, None)                                           \
    X(Asm, "asm", Statement, true, true, Code)                                             \
    X(Super, "super", ReservedName, false, false, Code)                                    \
    X(ScriptNumber, "scriptNumber", ReservedName, false, false, Code)                      \
    X(Res, "res", ReservedName, false, false, Code)                                        \
    X(ObjectFunctionArea, "objectFunctionArea", ReservedName, false, false, BuiltIn)       \
    X(ObjectInfo, "objectInfo", ReservedName, false, false, BuiltIn)                       \
    X(ObjectLocal, "objectLocal", ReservedName, false, false, BuiltIn)                     \
    X(ObjectName, "objectName", ReservedName, false, false, BuiltIn)                       \
    X(ObjectSize, "objectSize", ReservedName, false, false, BuiltIn)                       \
    X(ObjectSpecies, "objectSpecies", ReservedName, false, false, BuiltIn)                 \
    X(ObjectSuperclass, "objectSuperclass", ReservedName, false, false, BuiltIn)           \
    X(ObjectTotalProperties, "objectTotalProperties", ReservedName, false, false, BuiltIn) \
    X(ObjectType, "objectType", ReservedName, false, false, BuiltIn)                       \
    X(ParamTotal, "paramTotal", ReservedName, false, false, BuiltIn)                       \
    X(Self, "self", ReservedName, false, false, BuiltIn)

/// A word of the language.
enum class ScriptKeyword : std::uint8_t {
#define WF_KEYWORD_ENUM(id, text, category, lisp, cpp, reserved) id,
    WF_SCRIPT_KEYWORDS(WF_KEYWORD_ENUM)
#undef WF_KEYWORD_ENUM
};

/// One row of the table.
struct KeywordInfo {
    std::string_view text;
    KeywordCategory category;
    bool lisp;  ///< a keyword of the Lisp grammar
    bool cpp;   ///< a keyword of the C++ grammar
    ReservedList reserved;
};

/// Every row, in the order of the table.
const std::vector<KeywordInfo>& AllKeywords();

/// The row of a word of the table.
const KeywordInfo& KeywordInfoOf(ScriptKeyword keyword);

/// The text of a word of the table.
inline std::string_view KeywordText(ScriptKeyword keyword) {
    return KeywordInfoOf(keyword).text;
}

/// True when the grammar of `syntax` reads `word` as a keyword (case matters).
bool IsKeyword(std::string_view word, ScriptLanguage syntax);

/// The keywords of the grammar of `syntax`, in the order of the table.
std::vector<std::string_view> Keywords(ScriptLanguage syntax);

/// The keywords of the grammar of `syntax` of one category.
std::vector<std::string_view> Keywords(ScriptLanguage syntax, KeywordCategory category);

/// The compiler's reserved-word list holding `word` (None for a word that may be a name).
ReservedList ReservedListOf(std::string_view word);

}  // namespace wf
