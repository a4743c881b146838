/*
 * Builds the source text of a new room object as syntax-tree nodes and has SourceWriter write it
 * in the requested script syntax. InsertObjectText checks the request and the name first, then
 * fills in an instance of the chosen class. Placed types get a position and a view, and a door
 * also gets its target and lock. With addScript, the object gets an init that attaches a second,
 * Script-based instance, and that instance is written after the object. The helpers wrap each node
 * in a Statement, since bodies and argument lists hold statements.
 */
#include "core/rooms/InsertObject.h"

#include <algorithm>
#include <cctype>
#include <memory>

#include "core/pic/PicCommand.h"
#include "core/script/parse/ScriptKeywords.h"
#include "core/script/parse/SourceWriter.h"

namespace wf {
namespace {

StatementPtr Hold(NodePtr node) {
    auto statement = std::make_unique<Statement>();
    statement->node = std::move(node);
    return statement;
}

// A statement of its own in a body: a parenthesised form, as the grammars read one.
StatementPtr Form(StatementPtr statement) {
    auto block = std::make_unique<CodeBlock>();
    block->statements.push_back(std::move(statement));
    return Hold(std::move(block));
}

// A bare word, written exactly as given, such as a parameter or a constant name.
StatementPtr TokenValue(std::string text) {
    auto value = std::make_unique<ComplexValue>();
    value->kind = ValueKind::Token;
    value->text = std::move(text);
    return Hold(std::move(value));
}

// Fills in both the number and its decimal text, so the writer has the value in either form.
StatementPtr NumberValue(std::uint16_t number) {
    auto value = std::make_unique<ComplexValue>();
    value->kind = ValueKind::Number;
    value->number = number;
    value->text = std::to_string(number);
    return Hold(std::move(value));
}

StatementPtr CommentLine(std::string text) {
    auto comment = std::make_unique<Comment>();
    comment->text = std::move(text);
    return Hold(std::move(comment));
}

// `(send object: selector(arguments))`. A call without arguments gets none: an empty Token
// argument would be written as an empty operand that neither grammar reads back.
StatementPtr Send(std::string object, std::string selector, StatementList arguments = {}) {
    auto param = std::make_unique<SendParam>();
    param->selector = std::move(selector);
    param->methodCall = true;
    param->arguments = std::move(arguments);
    auto send = std::make_unique<SendCall>();
    send->objectName = std::move(object);
    send->params.push_back(std::move(param));
    return Form(Hold(std::move(send)));
}

void AddProperty(ClassDefinition& object, std::string name, ValueKind kind, std::string text,
                 std::uint16_t number = 0) {
    auto property = std::make_unique<ClassProperty>();
    property->name = std::move(name);
    property->value.kind = kind;
    property->value.text = std::move(text);
    property->value.number = number;
    object.properties.push_back(std::move(property));
}

// The cast wraps values outside 0..65535, so -1 would become 65535; every caller here clamps the
// value first.
void AddNumber(ClassDefinition& object, std::string name, int value) {
    const auto number = static_cast<std::uint16_t>(value);
    AddProperty(object, std::move(name), ValueKind::Number, std::to_string(number), number);
}

// owner points at the class the method is then moved into, so that class must outlive the method;
// here both live until the text is written.
std::unique_ptr<MethodDefinition> Method(const ClassDefinition& owner, std::string name,
                                         std::vector<std::string> parameters = {}) {
    auto method = std::make_unique<MethodDefinition>();
    method->name = std::move(name);
    method->parameters = std::move(parameters);
    method->owner = &owner;
    return method;
}

std::unique_ptr<ClassDefinition> Instance(std::string name, std::string superclass) {
    auto object = std::make_unique<ClassDefinition>();
    object->isInstance = true;
    object->name = std::move(name);
    object->superclass = std::move(superclass);
    return object;
}

// The script instance that goes with an object: the three methods of a room's script.
std::unique_ptr<ClassDefinition> ScriptInstance(const std::string& name) {
    auto object = Instance(name, "Script");

    auto doit = Method(*object, "doit");
    doit->body.push_back(Send("super", "doit"));
    doit->body.push_back(CommentLine("// code executed each game cycle"));
    object->methods.push_back(std::move(doit));

    auto handleEvent = Method(*object, "handleEvent", {"pEvent"});
    StatementList eventArgument;
    eventArgument.push_back(TokenValue("pEvent"));
    handleEvent->body.push_back(Send("super", "handleEvent", std::move(eventArgument)));
    handleEvent->body.push_back(CommentLine("// handle Said's, etc..."));
    object->methods.push_back(std::move(handleEvent));

    // changeState stores the new state and then switches on it, with an empty case 0 left for the
    // user to fill in.
    auto changeState = Method(*object, "changeState", {"newState"});
    auto assign = std::make_unique<AssignmentExpression>();
    assign->op = "=";
    assign->variable.name = "state";
    assign->value = TokenValue("newState");
    // The assignment is wrapped in Form so it is written as a parenthesised statement of its own,
    // not as a bare expression.
    changeState->body.push_back(Form(Hold(std::move(assign))));
    auto caseZero = std::make_unique<CaseStatement>();
    caseZero->value = NumberValue(0);
    caseZero->body.push_back(CommentLine("// Handle state changes"));
    auto switchState = std::make_unique<SwitchStatement>();
    switchState->value = TokenValue("newState");
    switchState->cases.push_back(std::move(caseZero));
    changeState->body.push_back(Hold(std::move(switchState)));
    object->methods.push_back(std::move(changeState));
    return object;
}

// Drops every existing carriage return and puts one before each line feed, so "a\r\nb\n" becomes
// "a\r\nb\r\n"; a lone "\r" disappears. The reserve allows one inserted byte per 16 as a rough
// guess.
std::string WithCrLf(const std::string& text) {
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (char c : text) {
        if (c == '\n') out += '\r';
        if (c != '\r') out += c;
    }
    return out;
}

}  // namespace

// The syntax test comes before the reserved-word lookup: "2door" and "my-door" fail the first
// test, while "_x1" passes it. A name that ReservedListOf puts in any list is refused, whatever
// its spelling.
Result CheckIdentifier(std::string_view name, std::string_view what) {
    const std::string quoted = "\"" + std::string(name) + "\"";
    auto isWordChar = [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
    };
    if (name.empty() || std::isdigit(static_cast<unsigned char>(name.front())) != 0 ||
        !std::all_of(name.begin(), name.end(), isWordChar)) {
        return Result::Fail(kInvalidArg, quoted + " cannot be the name of " + std::string(what) +
                                             ": a name starts with a letter or _ and holds "
                                             "only letters, digits and _.");
    }
    if (ReservedListOf(name) != ReservedList::None) {
        return Result::Fail(kInvalidArg, quoted +
                                             " is a word of the script language and cannot "
                                             "be the name of " +
                                             std::string(what) + ".");
    }
    return Result::Success();
}

Valued<std::string> InsertObjectText(const InsertObjectRequest& request, ScriptLanguage syntax) {
    // This range check must stay ahead of the lookup below, because the index would otherwise read
    // past the table; -1 means no type was chosen.
    if (request.type < 0 || request.type >= static_cast<int>(kInsertObjectTypes.size())) {
        return Result::Fail(kInvalidArg, "Please choose an object type.");
    }
    // An empty name is caught here so the dialog shows its own message rather than
    // CheckIdentifier's.
    if (request.name.empty())
        return Result::Fail(kInvalidArg, "Please choose a name for the object.");
    if (Result named = CheckIdentifier(request.name, "an object"); !named) return named;

    const InsertObjectType& type = kInsertObjectTypes[static_cast<std::size_t>(request.type)];
    auto object = Instance(request.name, std::string(type.name));
    // Clamping keeps the object on the picture even when the ego stands off it: egoX -12 becomes
    // 0, and view 70000 becomes 65535.
    if (type.placed) {
        // The ego may have been dragged partly off the picture; the object stands on it.
        AddNumber(*object, "x", std::clamp(request.egoX, 0, kPicWidth - 1));
        AddNumber(*object, "y", std::clamp(request.egoY, 0, kPicHeight - 1));
        AddNumber(*object, "view", std::clamp(request.view, 0, 0xFFFF));
    }
    if (request.type == kInsertDoorType) {
        // These are written as bare words for the user to replace with a real room and lock state.
        AddProperty(*object, "entranceTo", ValueKind::Token, "ROOMNUM");
        AddProperty(*object, "locked", ValueKind::Token, "TRUE");
    }
    // A valid identifier with "Script" appended is still made of word characters, so "door" gives
    // "doorScript".
    const std::string scriptName = request.name + "Script";
    if (request.addScript) {
        auto init = Method(*object, "init");
        init->body.push_back(Send("super", "init"));
        StatementList scriptArgument;
        scriptArgument.push_back(TokenValue(scriptName));
        init->body.push_back(Send("self", "setScript", std::move(scriptArgument)));
        object->methods.push_back(std::move(init));
    }

    // Each instance gets its own writer, and the object's text comes before its script's.
    SourceWriter writer(SyntaxOf(syntax));
    writer.Write(*object);
    std::string text = writer.Text();
    if (request.addScript) {
        SourceWriter second(SyntaxOf(syntax));
        second.Write(*ScriptInstance(scriptName));
        text += second.Text();
    }
    return WithCrLf(text);
}

}  // namespace wf
