/*
 * Builds an array of each kind's name and type code from the same kind macro as NodeKind, and
 * turns values and nodes into short text for display. Lookups index the array by the kind's
 * enumerator value, so the row order matches the enum. DescribeNode casts a node to the struct of
 * its kind to reach its operator, name or value. DescribeValue formats the value fields.
 */
#include "core/script/parse/ScriptSyntaxTree.h"

#include <array>
#include <cstdio>

namespace wf {
namespace {

struct KindInfo {
    std::string_view name;
    int code;
};

// #name turns the enumerator into text, so the row for IfStatement holds "IfStatement" and the
// code 18.
constexpr std::array<KindInfo, kNodeKindCount> kKinds = {{
#define WF_KIND_INFO(name, code) {#name, code},
    WF_SYNTAX_NODE_KINDS(WF_KIND_INFO)
#undef WF_KIND_INFO
}};

}  // namespace

int NodeTypeCode(NodeKind kind) {
    return kKinds[static_cast<std::size_t>(kind)].code;
}

std::string_view NodeKindName(NodeKind kind) {
    return kKinds[static_cast<std::size_t>(kind)].name;
}

ScriptLanguage LanguageOfFile(std::string_view fileName) {
    // The substring may stand anywhere and its case must match, so "a.scp.bak" is C++ and "A.SCP"
    // is Lisp.
    return fileName.find(".scp") != std::string_view::npos ? ScriptLanguage::Cpp
                                                           : ScriptLanguage::Lisp;
}

std::string DescribeValue(const ValueFields& value) {
    switch (value.kind) {
        case ValueKind::Number: {
            // Sixteen bytes hold either form, since a 16-bit number is at most "$ffff" or "65535";
            // for example, 255 gives "$00ff" or "255".
            char buf[16];
            if (value.hex) {
                std::snprintf(buf, sizeof buf, "$%04x", value.number);
            } else {
                std::snprintf(buf, sizeof buf, "%u", value.number);
            }
            return buf;
        }
        case ValueKind::None:
            return "Undefined";
        case ValueKind::Pointer:
            return {};
        // String, Said, Token, Selector and ResourceString return their stored text unchanged.
        default:
            return value.text;
    }
}

std::string DescribeNode(const SyntaxNode& node) {
    switch (node.Kind()) {
        case NodeKind::PropertyValue:
            // Both value nodes derive from ValueFields, so both share DescribeValue.
            return DescribeValue(static_cast<const PropertyValue&>(node));
        case NodeKind::ComplexValue:
            return DescribeValue(static_cast<const ComplexValue&>(node));
        case NodeKind::AssignmentExpression:
            return static_cast<const AssignmentExpression&>(node).op;
        case NodeKind::BinaryOperation:
            return static_cast<const BinaryOperation&>(node).op;
        case NodeKind::UnaryOperation:
            return static_cast<const UnaryOperation&>(node).op;
        case NodeKind::VariableDeclaration:
            return static_cast<const VariableDeclaration&>(node).name;
        case NodeKind::Define:
            return static_cast<const Define&>(node).label;
        case NodeKind::ScriptVariable:
            return static_cast<const ScriptVariable&>(node).declaration.name;
        case NodeKind::ClassProperty:
            return static_cast<const ClassProperty&>(node).name;
        case NodeKind::MethodDefinition:
            return static_cast<const MethodDefinition&>(node).name;
        case NodeKind::ProcedureDefinition:
            return static_cast<const ProcedureDefinition&>(node).name;
        case NodeKind::ClassDefinition:
            return static_cast<const ClassDefinition&>(node).name;
        case NodeKind::SendParam:
            return static_cast<const SendParam&>(node).selector;
        case NodeKind::LValue:
            return static_cast<const LValue&>(node).name;
        case NodeKind::ProcedureCall:
            return static_cast<const ProcedureCall&>(node).name;
        case NodeKind::RestStatement:
            return static_cast<const RestStatement&>(node).name;
        default:
            return {};
    }
}

bool SameStatementKind(const Statement& a, const Statement& b) {
    // Compares type codes rather than kinds, so a method and a procedure match (both 9), and two
    // empty statements match (both 0).
    return a.HeldTypeCode() == b.HeldTypeCode();
}

}  // namespace wf
