#pragma once
// Insert object: the source text of a new object for a room script, built as syntax-tree nodes
// and written by the source writer in the syntax of the script it goes into, so the text reads
// back with that script's grammar. The types offered are the classes of the template game;
// Prop, Act and Door start where the pic editor's fake ego last stood, showing the view last
// chosen.

#include <array>
#include <string>
#include <string_view>

#include "core/base/Result.h"
#include "core/base/ScriptLanguage.h"

namespace wf {

/// One type insert object offers: its class name and whether it is placed on the picture.
struct InsertObjectType {
    std::string_view name;
    bool placed;  ///< gets x, y and view
};

/// The types, in the order of the dialog's list.
inline constexpr std::array<InsertObjectType, 6> kInsertObjectTypes{{
    {"Prop", true},
    {"Act", true},
    {"Door", true},
    {"Rgn", false},
    {"Locale", false},
    {"Script", false},
}};

/// The index of the Door type (it also gets a target room and a lock).
inline constexpr int kInsertDoorType = 2;

/// What the insert-object dialog asks for, with the placement it starts from.
struct InsertObjectRequest {
    std::string name;
    int type = -1;  ///< index into kInsertObjectTypes; -1 when none is chosen
    bool addScript = false;
    int egoX = 0;  ///< where the fake ego stands; clamped to the picture
    int egoY = 0;
    int view = 0;  ///< clamped to a resource number
};

/// Refuses a name that is not an identifier of the script language (a letter or `_`, then
/// letters, digits and `_`) or that the language reserves; `what` names it in the message.
Result CheckIdentifier(std::string_view name, std::string_view what);

/// The text to insert, in `syntax`, with carriage-return line-feed line ends; a failure with the
/// dialog's warning when no type is chosen or the name is empty or not an identifier.
Valued<std::string> InsertObjectText(const InsertObjectRequest& request, ScriptLanguage syntax);

}  // namespace wf
