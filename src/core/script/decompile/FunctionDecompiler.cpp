#include "core/script/decompile/FunctionDecompiler.h"

#include <algorithm>
#include <array>
#include <limits>
#include <map>
#include <memory>

#include "core/script/format/Instruction.h"

namespace wf {
namespace {

// Marks a missing instruction index: a branch whose target is no instruction start, a term with no
// branch after it, or no enclosing loop.
constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();
// Instructions the decoder may look at for one function before it gives up on structure;
// keeps damaged or pathological code from taking long.
constexpr std::size_t kWorkBudget = 400000;

// A reason to give up on reading structure, at an instruction.
struct Unreadable {
    // The reason and the byte offset of the instruction; Fail turns an instruction index into its
    // offset, or into the function's start when the index is past the end.
    std::string why;
    std::uint16_t offset = 0;
};

// A decoded instruction with its byte offset in the script; Decoder works on indexes into a vector
// of these, and index_ maps offsets back to indexes.
struct Ins {
    std::uint16_t offset = 0;
    Instruction in;
};

// Writes exactly `digits` lowercase hex digits and drops any higher ones: Hex(0x1a) gives "001a",
// which is both the label text ("L001a") and the offset in messages.
std::string Hex(std::uint32_t v, int digits = 4) {
    static const char* kDigits = "0123456789abcdef";
    std::string s(static_cast<std::size_t>(digits), '0');
    for (int i = digits - 1; i >= 0; --i, v >>= 4) s[static_cast<std::size_t>(i)] = kDigits[v & 15];
    return s;
}

// ---- nodes ----

StatementPtr Wrap(NodePtr node) {
    // An expression of the kinds the Lisp syntax writes without parentheses of their own
    // stands in a block of one statement, as a parenthesised expression is parsed: `(= x 1)`,
    // `(send obj: sel())`. The code is the same.
    const bool parenthesise =
        node &&
        (node->Kind() == NodeKind::SendCall || node->Kind() == NodeKind::AssignmentExpression ||
         node->Kind() == NodeKind::BinaryOperation || node->Kind() == NodeKind::UnaryOperation ||
         node->Kind() == NodeKind::ReturnStatement);
    // A null node gives a statement with no node, which Inner reads as nullptr.
    auto st = std::make_unique<Statement>();
    if (parenthesise) {
        auto inner = std::make_unique<Statement>();
        inner->node = std::move(node);
        auto block = std::make_unique<CodeBlock>();
        block->statements.push_back(std::move(inner));
        st->node = std::move(block);
    } else {
        st->node = std::move(node);
    }
    return st;
}
// The node a statement holds, through a block of one statement.
SyntaxNode* Inner(const StatementPtr& s) {
    // Looks through any depth of single-statement blocks, so the parenthesising block Wrap adds is
    // invisible to tests of a node's kind; a block of zero or several statements is returned as
    // itself.
    if (!s || !s->node) return nullptr;
    if (s->node->Kind() == NodeKind::CodeBlock) {
        auto& b = static_cast<CodeBlock&>(*s->node);
        if (b.statements.size() == 1) return Inner(b.statements[0]);
    }
    return s->node.get();
}
// A constant; ComplexValue is not one of the kinds Wrap parenthesises, so AsValue finds it
// directly in the statement.
StatementPtr NumberValue(std::uint16_t n) {
    auto v = std::make_unique<ComplexValue>();
    v->kind = ValueKind::Number;
    v->number = n;
    return Wrap(std::move(v));
}
// Copies every value field the names give for an address (a string, a said string or an instance)
// into a new value through its ValueFields base.
StatementPtr FieldsValue(const ValueFields& f) {
    auto v = std::make_unique<ComplexValue>();
    static_cast<ValueFields&>(*v) = f;
    return Wrap(std::move(v));
}
// A name such as a variable, property, class or `self`; with an index it is an element of an
// array.
StatementPtr NameValue(const std::string& name, StatementPtr index = nullptr) {
    auto v = std::make_unique<ComplexValue>();
    v->kind = ValueKind::Token;
    v->text = name;
    v->index = std::move(index);
    return Wrap(std::move(v));
}
// Only a value held directly by the statement, not one inside a block; null for anything else.
const ComplexValue* AsValue(const Statement* s) {
    return s && s->node && s->node->Kind() == NodeKind::ComplexValue
               ? static_cast<const ComplexValue*>(s->node.get())
               : nullptr;
}

struct BinaryName {
    Op op;
    const char* text;
};
// Operator text for each binary opcode. IsArithmetic takes the Op range from Add to Or, so the ten
// operations in the first two rows must stay consecutive in the Op enum.
constexpr std::array<BinaryName, 20> kBinary = {{
    {Op::Add, "+"},  {Op::Sub, "-"},  {Op::Mul, "*"},   {Op::Div, "/"},  {Op::Mod, "%"},
    {Op::Shr, ">>"}, {Op::Shl, "<<"}, {Op::Xor, "^"},   {Op::And, "&"},  {Op::Or, "|"},
    {Op::Eq, "=="},  {Op::Ne, "<>"},  {Op::Gt, ">"},    {Op::Ge, ">="},  {Op::Lt, "<"},
    {Op::Le, "<="},  {Op::Ugt, ">u"}, {Op::Uge, ">=u"}, {Op::Ult, "<u"}, {Op::Ule, "<=u"},
}};
// Returns null for every operation missing from the table; Step uses that null as its test for a
// binary operation.
const char* BinaryText(Op op) {
    for (const BinaryName& b : kBinary) {
        if (b.op == op) return b.text;
    }
    return nullptr;
}
// Only arithmetic and bitwise operations may be written as compound assignments such as `+=`;
// comparisons never are.
bool IsArithmetic(Op op) {
    return op >= Op::Add && op <= Op::Or;
}

// ---- the symbolic machine ----

// A value in the accumulator or on the stack.
struct Val {
    // Pure has no side effect, and Flush refuses to leave it unused. Effect is a call, send,
    // assignment or increment that may stand as a statement. Compound is an if or switch held in
    // the accumulator. Rest marks an &rest argument, which does not count as an argument word.
    enum class Kind { Pure, Effect, Compound, Rest };
    StatementPtr e;
    Kind kind = Kind::Pure;
    // For example "v1:3" for variable class 1, number 3, or "p4" for the property at byte offset
    // 4.
    std::string loadKey;      ///< a plain load of a variable or property
    // Holds the left operand's loadKey, so Assignment can see that `x = x + v` stores to the
    // variable it read.
    std::string compoundKey;  ///< an arithmetic operation whose left operand was a plain load
    Op compoundOp = Op::Add;
};

struct Frame {
    // Cleared by TakeAcc and Flush. A new value arriving while this is set turns the waiting value
    // into a statement.
    bool pending = false;  ///< the accumulator holds a value nothing has used yet
    Val acc;
    std::vector<Val> stack;
};

struct LoopContext {
    // Set to the instruction after a loop's closing branch; a jump there is a `break`.
    std::size_t breakIndex = kNone;  ///< the instruction a `break` jumps to
    // A break from inside a switch must first toss each switch's value, so the count says how many
    // toss instructions must come before the jump.
    int switches = 0;                ///< switches between the loop and here
};

class Decoder {
  public:
    // index_ lets TargetIndex find the instruction a jump lands on. backward_[t] lists each jmp,
    // bt or bnt at or after t that lands on t; these are loop heads. lastTargeted_ records that
    // some path jumps to the final ret.
    Decoder(const FunctionCode& code, const FunctionNames& names, std::vector<Ins> ins)
        : code_(code), names_(names), ins_(std::move(ins)) {
        for (std::size_t i = 0; i < ins_.size(); ++i) index_[ins_[i].offset] = i;
        backward_.resize(ins_.size());
        for (std::size_t i = 0; i < ins_.size(); ++i) {
            const Op op = ins_[i].in.op;
            if (op != Op::Jmp && op != Op::Bt && op != Op::Bnt) continue;
            const std::size_t t = TargetIndex(i);
            if (t == kNone) continue;
            if (t <= i) backward_[t].push_back(i);
            if (t == ins_.size() - 1) lastTargeted_ = true;
        }
    }

    // The function must end in ret. An optional link prologue gives the temporaries; Block reads
    // the rest up to, but not including, the final ret.
    void Run(DecompiledFunction& out) {
        const std::size_t n = ins_.size();
        if (n == 0 || ins_[n - 1].in.op != Op::Ret)
            Fail("the code does not end in ret", n ? n - 1 : 0);
        std::size_t i = 0;
        // The prologue is `link N` followed by ldi/sat pairs with strictly rising temporary
        // numbers, the first at 0. For example, link 5; ldi 0; sat 0; ldi 0; sat 3 declares temp0
        // of size 3 and temp3 of size 2.
        if (ins_[0].in.op == Op::Link) {
            temps_ = ins_[0].in.raw[0];
            i = 1;
            while (i + 1 < n && ins_[i].in.op == Op::Ldi &&
                   ins_[i + 1].in.op == VariableOperation(VariableAction::Store,
                                                          VariableClass::Temp, false, false)) {
                const std::uint16_t k = ins_[i + 1].in.raw[0];
                // A store beyond the frame, or one that does not rise, is no longer prologue; it
                // and what follows are read as the body.
                if (k >= temps_ || (!tempStarts_.empty() && k <= tempStarts_.back())) break;
                if (tempStarts_.empty() && k != 0) break;
                tempStarts_.push_back(k);
                tempValues_.push_back(ins_[i].in.value[0]);
                i += 2;
            }
            // Every declared temporary starts with such a store, so a frame with temporaries but
            // no stores cannot be declared.
            if (temps_ > 0 && tempStarts_.empty()) {
                Fail("temporaries without the stores the compiler gives them", 0);
            }
        }
        // Receives whatever value is left in the accumulator just before the final ret, instead of
        // Block turning it into a statement.
        Val tail;
        Block(i, n - 1, {}, out.body, &tail);
        if (tail.e) {
            if (tail.kind == Val::Kind::Pure) {
                // A plain value there is the return value only on the path that falls into the
                // ret; if another path jumps to the ret, writing `return` would change what that
                // path returns.
                if (lastTargeted_) Fail("a value returned on one path only", n - 1);
                auto r = std::make_unique<ReturnStatement>();
                r->value = std::move(tail.e);
                out.body.push_back(Wrap(std::move(r)));
            } else {
                out.body.push_back(std::move(tail.e));
            }
        } else if (!out.body.empty() && !lastTargeted_ && n >= 2 && ins_[n - 2].in.op == Op::Ret) {
            out.body.push_back(Wrap(std::make_unique<ReturnStatement>()));
        }
        // params_ is the highest parameter number that any load, store or &rest used, so param1 to
        // paramN are all declared, even those between that are never read; paramTotal (number 0)
        // declares nothing.
        for (std::uint16_t p = 1; p <= params_; ++p) out.parameters.push_back(ParamName(p));
        // Each declaration spans from its start to the next start, or to the frame size for the
        // last. Its initial value is the number its prologue ldi loaded.
        for (std::size_t t = 0; t < tempStarts_.size(); ++t) {
            auto d = std::make_unique<VariableDeclaration>();
            d->name = "temp" + std::to_string(tempStarts_[t]);
            const std::uint16_t next = t + 1 < tempStarts_.size()
                                           ? tempStarts_[t + 1]
                                           : static_cast<std::uint16_t>(temps_);
            d->arraySize = static_cast<std::uint16_t>(next - tempStarts_[t]);
            out.temporaries.push_back(std::move(d));
            PropertyValue v;
            v.kind = ValueKind::Number;
            v.number = tempValues_[t];
            out.temporaryValues.push_back(std::move(v));
        }
        out.ok = true;
    }

  private:
    [[noreturn]] void Fail(const std::string& why, std::size_t at) const {
        throw Unreadable{why, at < ins_.size() ? ins_[at].offset : code_.start};
    }
    // MoreTerms and Loop re-read overlapping code many times, so the total number of Steps can
    // grow much faster than the code; this counter bounds it.
    void Work() {
        if (++work_ > kWorkBudget) Fail("too much code to follow", 0);
    }
    // kNone when the target falls inside an instruction or outside this function.
    std::size_t TargetIndex(std::size_t i) const {
        const std::uint16_t t = ins_[i].in.Target(ins_[i].offset, 0);
        const auto it = index_.find(t);
        return it == index_.end() ? kNone : it->second;
    }
    // Reading past the end gives Unused38, which matches no opcode the decoder looks for, so
    // look-ahead past the end simply fails to match.
    Op OpAt(std::size_t i) const { return i < ins_.size() ? ins_[i].in.op : Op::Unused38; }
    bool IsBranch(std::size_t i) const { return OpAt(i) == Op::Bt || OpAt(i) == Op::Bnt; }

    // ---- names ----
    std::string ParamName(std::uint16_t n) const {
        return n == 0 ? "paramTotal" : "param" + std::to_string(n);
    }
    // A variable as a value or target: its name and, for an element of a declared array, the
    // element as a constant index (the compiler folds it into the instruction's number).
    std::pair<std::string, std::uint16_t> Variable(VariableClass cls, std::uint16_t n,
                                                   std::size_t at) {
        // A parameter raises params_. A temporary maps to the declaration with the greatest start
        // not above n, plus an element offset: with starts {0, 3}, n = 4 gives temp3 and element
        // 1. Other classes get their name from names_, and an empty name fails.
        switch (cls) {
            case VariableClass::Param:
                params_ = std::max(params_, n);
                return {ParamName(n), 0};
            case VariableClass::Temp: {
                if (n >= temps_) Fail("a temporary beyond the frame", at);
                std::size_t k = tempStarts_.size();
                while (k > 0 && tempStarts_[k - 1] > n) --k;
                if (k == 0) Fail("a temporary without a declaration", at);
                return {"temp" + std::to_string(tempStarts_[k - 1]),
                        static_cast<std::uint16_t>(n - tempStarts_[k - 1])};
            }
            default: {
                auto named = names_.variable(cls, n);
                if (named.first.empty()) Fail("a variable without a name", at);
                return named;
            }
        }
    }
    StatementPtr VariableValue(VariableClass cls, std::uint16_t n, StatementPtr index,
                               std::size_t at) {
        auto [name, element] = Variable(cls, n, at);
        // A computed index into a variable that is already a constant element of an array cannot
        // be written.
        if (index && element != 0) Fail("an indexed element inside an array", at);
        // A constant element is written as an index, for example temp3[1].
        if (!index && element != 0) index = NumberValue(element);
        return NameValue(name, std::move(index));
    }
    LValue Target(VariableClass cls, std::uint16_t n, StatementPtr index, std::size_t at) {
        auto [name, element] = Variable(cls, n, at);
        if (index && element != 0) Fail("an indexed element inside an array", at);
        if (!index && element != 0) index = NumberValue(element);
        LValue lv;
        lv.name = name;
        lv.index = std::move(index);
        return lv;
    }
    std::string Property(std::uint16_t offset, std::size_t at) const {
        // The operand is a byte offset into the object's property table, two bytes per property,
        // so offset 6 is the fourth property. Odd offsets and offsets past the table fail.
        if (!code_.inObject || offset % 2 != 0 || offset / 2 >= code_.properties.size()) {
            Fail("a property the object does not have", at);
        }
        const std::string name = names_.selector(code_.properties[offset / 2]);
        // The selector's name must be a usable identifier, since it is written into the source as
        // it stands.
        if (!IsName(name)) Fail("a property without a usable name", at);
        return name;
    }
    static bool IsName(const std::string& t) {
        // A name starts with a letter or underscore and contains only letters, digits and
        // underscores; the empty string is not a name.
        if (t.empty() || !(std::isalpha(static_cast<unsigned char>(t[0])) || t[0] == '_')) {
            return false;
        }
        for (char c : t) {
            if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
        }
        return true;
    }

    // ---- accumulator and stack ----
    Val TakeAcc(Frame& f, std::size_t at) {
        // A value is computed once. Taking it a second time, or taking one that was never set,
        // would make the source compute it twice or not at all.
        if (!f.pending) Fail("the accumulator is used twice", at);
        f.pending = false;
        return std::move(f.acc);
    }
    // A new value in the accumulator; the one there before becomes a statement.
    void SetAcc(Frame& f, Val v, StatementList* out, std::size_t at) {
        if (f.pending) Flush(f, out, at);
        f.acc = std::move(v);
        f.pending = true;
    }
    // A null out means the decoder is inside an expression (Term, CompoundElement), where no
    // statement can go. Values waiting on the stack would end up after the statement. A pure value
    // nothing uses has no statement that makes the same code.
    void Flush(Frame& f, StatementList* out, std::size_t at) {
        if (!f.pending) return;
        if (!out) Fail("a statement inside an expression", at);
        if (!f.stack.empty()) Fail("a statement while values wait on the stack", at);
        if (f.acc.kind == Val::Kind::Pure) Fail("a value that nothing uses", at);
        out->push_back(std::move(f.acc.e));
        f.pending = false;
    }
    // A value pushed without reading the accumulator: a value waiting there is a statement.
    void PushValue(Frame& f, Val v, StatementList* out, std::size_t at) {
        // A push that does not read the accumulator means the value waiting there was dropped, so
        // it becomes a statement first. Op::Push instead moves the accumulator onto the stack
        // without flushing.
        if (f.pending) Flush(f, out, at);
        f.stack.push_back(std::move(v));
    }
    Val Pop(Frame& f, std::size_t at) {
        if (f.stack.empty()) Fail("a value taken from an empty stack", at);
        Val v = std::move(f.stack.back());
        f.stack.pop_back();
        return v;
    }
    static Val Pure(StatementPtr e, std::string key = {}) {
        Val v;
        v.e = std::move(e);
        v.loadKey = std::move(key);
        return v;
    }
    static Val Effect(NodePtr n) {
        Val v;
        v.e = Wrap(std::move(n));
        v.kind = Val::Kind::Effect;
        return v;
    }
    // The result is pure only when both operands are; any side effect makes it Effect.
    static Val::Kind Joined(const Val& a, const Val& b) {
        return a.kind == Val::Kind::Pure && b.kind == Val::Kind::Pure ? Val::Kind::Pure
                                                                      : Val::Kind::Effect;
    }
    // `words` values from the stack for a call or send, with the &rest markers among them.
    std::vector<Val> PopWords(Frame& f, std::size_t words, std::size_t at) {
        // Pops until `words` values that are not &rest markers have been taken, plus any markers
        // found on top. For example, a send with frame 6 over [sel, 1, a, rest] pops the marker,
        // a, 1 and sel, and returns them in push order.
        std::vector<Val> out;
        std::size_t real = 0;
        while (real < words || (!f.stack.empty() && f.stack.back().kind == Val::Kind::Rest)) {
            Val v = Pop(f, at);
            if (v.kind != Val::Kind::Rest) ++real;
            out.push_back(std::move(v));
        }
        std::reverse(out.begin(), out.end());
        return out;
    }
    // Argument and selector counts must be literal numbers, because the source cannot write a
    // computed count.
    std::uint16_t ConstantOf(const Val& v, std::size_t at) const {
        const ComplexValue* c = AsValue(v.e.get());
        if (v.kind != Val::Kind::Pure || !c || c->kind != ValueKind::Number || c->index) {
            Fail("a count that is not a constant", at);
        }
        return c->number;
    }

    // `key` is the target's load key. For example, storing `x + 2` into x, where the addition's
    // left operand loaded "v1:3" and x is "v1:3", gives `x += 2` with the right operand as the
    // value. Indexed stores pass an empty key, so they are never compound.
    Val Assignment(std::string op, LValue target, Val value, const std::string& key) {
        auto a = std::make_unique<AssignmentExpression>();
        if (!key.empty() && value.compoundKey == key && Inner(value.e) &&
            Inner(value.e)->Kind() == NodeKind::BinaryOperation) {
            // x = x op v is written as x op= v: the same code.
            auto& b = static_cast<BinaryOperation&>(*Inner(value.e));
            op = std::string(BinaryText(value.compoundOp)) + "=";
            value.e = std::move(b.right);
        }
        a->op = std::move(op);
        a->variable = std::move(target);
        a->value = std::move(value.e);
        return Effect(std::move(a));
    }

    // One straight-line instruction. False when the instruction at i is not one (a branch,
    // a jump, ret, toss, dup, link): the caller decides.
    bool Step(Frame& f, std::size_t& i, StatementList* out) {
        Work();
        const Instruction& in = ins_[i].in;
        const Op op = in.op;
        const std::size_t at = i;
        if (IsVariableOperation(op)) {
            // The variable opcodes form a block: bits 4–5 are the action, bit 3 indexed, bit 2 to
            // the stack, bits 0–1 the class. For example, j = 0x1d is action 1, indexed, to the
            // stack, class 1.
            const int j = static_cast<int>(op) - kFirstVariableOperation;
            const auto action = static_cast<VariableAction>(j >> 4);
            const bool indexed = (j & 8) != 0, stack = (j & 4) != 0;
            const auto cls = static_cast<VariableClass>(j & 3);
            const std::uint16_t n = in.raw[0];
            const std::string key =
                indexed ? std::string() : "v" + std::to_string(j & 3) + ":" + std::to_string(n);
            switch (action) {
                case VariableAction::Load: {
                    StatementPtr index = indexed ? TakeAcc(f, at).e : nullptr;
                    Val v = Pure(VariableValue(cls, n, std::move(index), at), key);
                    // An unindexed load to the stack goes through PushValue, which flushes a
                    // waiting value. An indexed one has just taken the accumulator as its index,
                    // so nothing waits and it is pushed directly.
                    if (stack && !indexed) {
                        PushValue(f, std::move(v), out, at);
                    } else if (stack) {
                        f.stack.push_back(std::move(v));
                    } else {
                        SetAcc(f, std::move(v), out, at);
                    }
                    break;
                }
                case VariableAction::Store: {
                    if (stack) Fail("a store from the stack", at);
                    // An indexed store takes the index from the accumulator and the value from the
                    // stack, the order the compiler evaluates them in.
                    if (indexed) {
                        Val index = TakeAcc(f, at);
                        Val value = Pop(f, at);
                        SetAcc(f,
                               Assignment("=", Target(cls, n, std::move(index.e), at),
                                          std::move(value), {}),
                               out, at);
                    } else {
                        Val value = TakeAcc(f, at);
                        SetAcc(f,
                               Assignment("=", Target(cls, n, nullptr, at), std::move(value), key),
                               out, at);
                    }
                    break;
                }
                // Increment and decrement: written `++x` or `--x`, possibly of an element, with
                // their result in the accumulator or on the stack.
                default: {
                    StatementPtr index = indexed ? TakeAcc(f, at).e : nullptr;
                    auto u = std::make_unique<UnaryOperation>();
                    u->op = action == VariableAction::Increment ? "++" : "--";
                    u->operand = VariableValue(cls, n, std::move(index), at);
                    Val v = Effect(std::move(u));
                    if (stack && !indexed) {
                        PushValue(f, std::move(v), out, at);
                    } else if (stack) {
                        f.stack.push_back(std::move(v));
                    } else {
                        SetAcc(f, std::move(v), out, at);
                    }
                    break;
                }
            }
            ++i;
            return true;
        }
        if (const char* text = BinaryText(op)) {
            // The right operand is in the accumulator and the left was pushed before it, so it is
            // on top of the stack.
            Val right = TakeAcc(f, at);
            Val left = Pop(f, at);
            auto b = std::make_unique<BinaryOperation>();
            b->op = text;
            Val v;
            v.kind = Joined(left, right);
            // Only an arithmetic operation whose left operand was a plain load can become a
            // compound assignment later.
            v.compoundKey = IsArithmetic(op) ? left.loadKey : std::string();
            v.compoundOp = op;
            b->left = std::move(left.e);
            b->right = std::move(right.e);
            v.e = Wrap(std::move(b));
            SetAcc(f, std::move(v), out, at);
            ++i;
            return true;
        }
        switch (op) {
            case Op::Bnot:
            case Op::Not:
            case Op::Neg: {
                Val operand = TakeAcc(f, at);
                auto u = std::make_unique<UnaryOperation>();
                // Each of bnot, not and neg keeps its purity from the operand.
                u->op = op == Op::Bnot ? "bnot" : op == Op::Not ? "not" : "neg";
                const Val::Kind kind =
                    operand.kind == Val::Kind::Pure ? Val::Kind::Pure : Val::Kind::Effect;
                u->operand = std::move(operand.e);
                Val v;
                v.e = Wrap(std::move(u));
                v.kind = kind;
                SetAcc(f, std::move(v), out, at);
                break;
            }
            case Op::Ldi:
                SetAcc(f, Pure(NumberValue(in.value[0])), out, at);
                break;
            case Op::Push:
                // push, push, then an indexed load to the stack opens the compiler's element
                // update; anything else is a plain push of the accumulator.
                if (OpAt(i + 1) == Op::Push && IsIndexedStackLoad(i + 2)) {
                    CompoundElement(f, i, out);
                    return true;
                }
                f.stack.push_back(TakeAcc(f, at));
                break;
            case Op::Pushi:
                PushValue(f, Pure(NumberValue(in.value[0])), out, at);
                break;
            case Op::Push0:
            case Op::Push1:
            case Op::Push2:
                // push0, push1 and push2 are consecutive opcodes; the distance from push0 is the
                // constant pushed.
                PushValue(f,
                          Pure(NumberValue(static_cast<std::uint16_t>(
                              static_cast<int>(op) - static_cast<int>(Op::Push0)))),
                          out, at);
                break;
            case Op::PushSelf:
                // Both forms of self exist only in the code of an object; in a procedure they
                // fail.
                if (!code_.inObject) Fail("self outside an object", at);
                PushValue(f, Pure(NameValue("self")), out, at);
                break;
            case Op::SelfId:
                if (!code_.inObject) Fail("self outside an object", at);
                SetAcc(f, Pure(NameValue("self")), out, at);
                break;
            case Op::Class: {
                const std::string name = names_.className(in.raw[0]);
                if (name.empty()) Fail("a class without a name", at);
                SetAcc(f, Pure(NameValue(name)), out, at);
                break;
            }
            case Op::Lofsa:
            case Op::Lofss: {
                // The operand is a code-relative address; names_ resolves it to a string, said
                // string or instance, and anything else fails.
                const auto value = names_.address(in.Target(ins_[i].offset, 0));
                if (!value) Fail("an address that is no string, said string or instance", at);
                Val v = Pure(FieldsValue(*value));
                if (op == Op::Lofss) {
                    PushValue(f, std::move(v), out, at);
                } else {
                    SetAcc(f, std::move(v), out, at);
                }
                break;
            }
            case Op::PToA:
            case Op::PToS: {
                // The load key "p" plus the offset lets `(= prop (+ prop 1))` come back as `+=`.
                Val v = Pure(NameValue(Property(in.raw[0], at)), "p" + std::to_string(in.raw[0]));
                if (op == Op::PToS) {
                    PushValue(f, std::move(v), out, at);
                } else {
                    SetAcc(f, std::move(v), out, at);
                }
                break;
            }
            case Op::AToP: {
                Val value = TakeAcc(f, at);
                LValue lv;
                lv.name = Property(in.raw[0], at);
                SetAcc(f,
                       Assignment("=", std::move(lv), std::move(value),
                                  "p" + std::to_string(in.raw[0])),
                       out, at);
                break;
            }
            case Op::IpToA:
            case Op::DpToA:
            case Op::IpToS:
            case Op::DpToS: {
                auto u = std::make_unique<UnaryOperation>();
                u->op = op == Op::IpToA || op == Op::IpToS ? "++" : "--";
                u->operand = NameValue(Property(in.raw[0], at));
                Val v = Effect(std::move(u));
                if (op == Op::IpToS || op == Op::DpToS) {
                    PushValue(f, std::move(v), out, at);
                } else {
                    SetAcc(f, std::move(v), out, at);
                }
                break;
            }
            case Op::Lea: {
                const std::uint16_t type = in.raw[0];
                // Only bits 1, 2 and 4 of the type may be set: bit 4 means indexed and bits 1–2
                // the variable class. For example, 0x12 is an indexed address in class 1.
                if ((type & ~0x16u) != 0) Fail("an address of an unknown kind", at);
                StatementPtr index = (type & 0x10) ? TakeAcc(f, at).e : nullptr;
                auto [name, element] =
                    Variable(static_cast<VariableClass>((type >> 1) & 3), in.raw[1], at);
                // An address of a temporary that is itself a constant element of a declared array
                // cannot be written.
                if (element != 0) Fail("the address of an element inside an array", at);
                auto v = std::make_unique<ComplexValue>();
                v->kind = ValueKind::Pointer;
                v->text = name;
                v->index = std::move(index);
                SetAcc(f, Pure(Wrap(std::move(v))), out, at);
                break;
            }
            case Op::Rest: {
                auto r = std::make_unique<RestStatement>();
                // Raises params_ so that the parameter &rest names is declared even when nothing
                // else reads it.
                params_ = std::max(params_, in.raw[0]);
                if (in.raw[0] == 0) Fail("&rest of the argument count", at);
                r->name = ParamName(in.raw[0]);
                Val v;
                v.e = Wrap(std::move(r));
                v.kind = Val::Kind::Rest;
                PushValue(f, std::move(v), out, at);
                break;
            }
            case Op::Call:
            case Op::Callk:
            case Op::Callb:
            case Op::Calle:
                Call(f, i, out);
                break;
            case Op::Send:
            case Op::Self:
            case Op::Super:
                Send(f, i, out);
                break;
            default:
                // Branches, jumps, ret, toss, dup and link stop straight-line code; the caller
                // decides what they are.
                return false;
        }
        ++i;
        return true;
    }

    // True for an indexed load to the stack: action 0 with both the indexed and stack bits set.
    bool IsIndexedStackLoad(std::size_t i) const {
        if (i >= ins_.size() || !IsVariableOperation(OpAt(i))) return false;
        const int j = static_cast<int>(OpAt(i)) - kFirstVariableOperation;
        return (j >> 4) == 0 && (j & 8) && (j & 4);
    }

    // The compiler's `(op= a[i] v)`: index, push, push, load element to the stack, value,
    // operation, eq?, ldi 0, add, pprev, indexed store.
    void CompoundElement(Frame& f, std::size_t& i, StatementList* out) {
        const std::size_t at = i;
        Val index = TakeAcc(f, at);
        const Op load = OpAt(i + 2);
        const std::uint16_t n = ins_[i + 2].in.raw[0];
        const auto cls =
            static_cast<VariableClass>((static_cast<int>(load) - kFirstVariableOperation) & 3);
        const Op store = VariableOperation(VariableAction::Store, cls, true, false);
        std::size_t k = i + 3;
        Frame sub;
        for (;;) {
            // The tail pattern counts only once the value is complete: one pending value, nothing
            // on the sub-stack, an arithmetic operation, and a store to the same variable as the
            // load.
            if (k + 6 < ins_.size() + 1 && sub.pending && sub.stack.empty() &&
                BinaryText(OpAt(k)) && IsArithmetic(OpAt(k)) && OpAt(k + 1) == Op::Eq &&
                OpAt(k + 2) == Op::Ldi && ins_[k + 2].in.value[0] == 0 && OpAt(k + 3) == Op::Add &&
                OpAt(k + 4) == Op::Pprev && OpAt(k + 5) == store && ins_[k + 5].in.raw[0] == n) {
                break;
            }
            // With a null out, any statement inside the value fails, so the value must be one
            // expression.
            if (k >= ins_.size() || !Step(sub, k, nullptr))
                Fail("an unfinished element update", at);
        }
        Val value = TakeAcc(sub, k);
        auto a = std::make_unique<AssignmentExpression>();
        a->op = std::string(BinaryText(OpAt(k))) + "=";
        a->variable = Target(cls, n, std::move(index.e), at);
        a->value = std::move(value.e);
        SetAcc(f, Effect(std::move(a)), out, at);
        i = k + 6;
    }

    void Call(Frame& f, std::size_t i, StatementList* out) {
        const Instruction& in = ins_[i].in;
        // calle has the frame size as its third operand; the other calls have it as their second.
        const int frameOperand = in.op == Op::Calle ? 2 : 1;
        const std::size_t words = in.raw[static_cast<std::size_t>(frameOperand)] / 2u;
        if (in.raw[static_cast<std::size_t>(frameOperand)] % 2 != 0) Fail("an odd frame size", i);
        std::vector<Val> args = PopWords(f, words, i);
        // Below the arguments lies the argument count the caller pushed. It must equal the frame's
        // words. For example, a frame of 4 bytes takes 2 arguments with the number 2 below them.
        const std::uint16_t count = ConstantOf(Pop(f, i), i);
        if (count != words) Fail("an argument count that differs from the frame", i);
        auto c = std::make_unique<ProcedureCall>();
        // call names a procedure by its code address, callk a kernel function, callb an export of
        // script 0, and calle an export of another script.
        switch (in.op) {
            case Op::Call:
                c->name = names_.procedureAt(in.Target(ins_[i].offset, 0));
                break;
            case Op::Callk:
                c->name = names_.kernel(in.raw[0]);
                break;
            case Op::Callb:
                c->name = names_.scriptZeroExport(in.raw[0]);
                break;
            default:
                c->name = names_.externalExport(in.raw[0], in.raw[1]);
                break;
        }
        if (!IsName(c->name)) Fail("a call of something without a name", i);
        for (Val& a : args) c->arguments.push_back(std::move(a.e));
        SetAcc(f, Effect(std::move(c)), out, i);
    }

    void Send(Frame& f, std::size_t i, StatementList* out) {
        const Instruction& in = ins_[i].in;
        // super carries the class number in its first operand and the frame size in its second.
        const std::uint16_t frame = in.op == Op::Super ? in.raw[1] : in.raw[0];
        if (frame % 2 != 0) Fail("an odd frame size", i);
        // The words are groups of a selector, an argument count and that many arguments, one group
        // per selector in the send.
        std::vector<Val> words = PopWords(f, frame / 2u, i);
        auto s = std::make_unique<SendCall>();
        std::size_t k = 0;
        bool rest = false;
        while (k < words.size()) {
            if (words[k].kind == Val::Kind::Rest || k + 1 >= words.size()) {
                Fail("a send whose words are not selectors and counts", i);
            }
            auto p = std::make_unique<SendParam>();
            const ComplexValue* sel = AsValue(words[k].e.get());
            // A literal selector number is written with its selector name. A plain variable
            // holding the selector is written as that variable, except `self`.
            if (sel && sel->kind == ValueKind::Number && !sel->index) {
                p->selector = names_.selector(sel->number);
                if (!IsName(p->selector)) Fail("a selector without a usable name", i);
            } else if (sel && sel->kind == ValueKind::Token && !sel->index && sel->text != "self") {
                p->selector = sel->text;  // a selector held in a variable
            } else {
                Fail("a selector that is neither a number nor a variable", i);
            }
            const std::uint16_t argc = ConstantOf(words[k + 1], i);
            k += 2;
            std::uint16_t taken = 0;
            // A group takes exactly argc arguments, plus any &rest markers among them, which count
            // as none.
            while (k < words.size() && (taken < argc || words[k].kind == Val::Kind::Rest)) {
                if (words[k].kind == Val::Kind::Rest) {
                    rest = true;
                } else {
                    ++taken;
                }
                p->arguments.push_back(std::move(words[k].e));
                ++k;
            }
            if (taken != argc) Fail("a selector with fewer arguments than it counts", i);
            p->methodCall = true;
            s->params.push_back(std::move(p));
        }
        if (s->params.empty()) Fail("a send without selectors", i);
        // &rest may stand only in a send of one selector.
        if (rest && s->params.size() > 1) Fail("&rest in a send of several selectors", i);
        // With chainSends, a send of several selectors always writes its object as an expression.
        // self and super cannot be written that way, so they fail.
        const bool chain = code_.chainSends && s->params.size() > 1;
        if (chain && in.op != Op::Send) Fail("a send of several selectors to self or super", i);
        if (in.op == Op::Self) {
            if (!code_.inObject) Fail("self outside an object", i);
            s->objectName = "self";
        } else if (in.op == Op::Super) {
            // super must name the species this object's code was given as its superclass.
            if (!code_.inObject || in.raw[0] != code_.superSpecies) {
                Fail("super of another class", i);
            }
            s->objectName = "super";
        } else {
            // The object was computed into the accumulator. It is written as a plain name, as an
            // indexed variable, or as any other expression.
            Val object = TakeAcc(f, i);
            const ComplexValue* v = AsValue(object.e.get());
            if (v && v->kind == ValueKind::Token && !v->index && v->text != "self" &&
                v->text != "super" && !chain) {
                s->objectName = v->text;
            } else if (v && v->kind == ValueKind::Token && v->index && !chain) {
                auto lv = std::make_unique<LValue>();
                lv->name = v->text;
                // The index is moved out of the value; the rest of the object value is then
                // dropped.
                lv->index = std::move(const_cast<ComplexValue*>(v)->index);
                s->objectVariable = std::move(lv);
            } else {
                s->objectExpression = std::move(object.e);
            }
        }
        SetAcc(f, Effect(std::move(s)), out, i);
    }

    // ---- expressions up to a branch ----

    // Decodes the straight-line code from i as one value; stops before a branch, before an
    // instruction that takes more from the stack than the value pushed, or at `end`.
    std::pair<StatementPtr, std::size_t> Term(std::size_t i, std::size_t end) {
        Frame f;
        const std::size_t start = i;
        for (;;) {
            // A branch reached with one value and an empty stack, whose target is another branch
            // before `end`, closes a parenthesised group. The terms from `start` to that branch
            // are fitted as a value, and reading resumes at the outer branch.
            if (i != end && IsBranch(i) && f.pending && f.stack.empty()) {
                // A parenthesised group of a condition is a condition of its own, written as
                // a value: its branches all lead to its end, where the outer test follows.
                const std::size_t t = TargetIndex(i);
                if (t != kNone && t > i && t < end && IsBranch(t)) {
                    std::vector<TermInfo> group;
                    MoreTerms(group, start, t);
                    std::size_t falseAt = 0, endAt = 0;
                    if (auto c = Fit(group, true, t, falseAt, endAt)) {
                        return {Wrap(std::move(c)), t};
                    }
                }
            }
            if (i == end || IsBranch(i)) break;
            if (i >= ins_.size()) Fail("a condition that runs off the code", i);
            const Op op = OpAt(i);
            // In a switch, a case value is followed by eq with the switched value on the real
            // stack, so an eq over an empty local stack is left for Switch.
            if (op == Op::Eq && f.stack.empty()) break;  // a switch case's test
            const std::size_t before = i;
            if (!Step(f, i, nullptr)) Fail("a condition that is not an expression", before);
        }
        // A condition must leave exactly one value and nothing on the stack.
        if (!f.pending || !f.stack.empty()) Fail("a condition without a value", i);
        f.pending = false;
        return {std::move(f.acc.e), i};
    }

    // One term of a condition: its expression, its first instruction, and the branch after it with
    // its kind and target.
    struct TermInfo {
        StatementPtr e;
        std::size_t start = 0;
        std::size_t branch = kNone;  ///< the branch after the term; none for a value's last
        bool isBt = false;
        std::size_t target = kNone;
    };

    // The longest condition from the given terms that the compiler writes as they stand.
    // Terms joined by `and` form groups joined by `or`: a false term of a group branches (bnt)
    // to the next group or, in the last group, to the false label; the last term of a group
    // before an `or` branches (bt) to the true label, the end of the condition. In branch mode
    // the last term ends in bnt to the false label; as a value it has no branch and both
    // labels are `valueEnd`.
    std::unique_ptr<Condition> Fit(std::vector<TermInfo>& terms, bool value, std::size_t valueEnd,
                                   std::size_t& falseIndex, std::size_t& endIndex) {
        // Tries the longest prefix first. In branch mode the last term must end in bnt; its target
        // is the false label and the instruction after it the true label. An `or` term (bt) must
        // target the true label; an `and` term (bnt) must target the first term of the next `or`
        // group, or the false label if none. For example, `a bt T; b bnt F; T:` fits as `(or a
        // b)`.
        for (std::size_t n = terms.size(); n >= 1; --n) {
            const TermInfo& last = terms[n - 1];
            if (!value && (last.branch == kNone || last.isBt)) continue;
            if (value && (n != terms.size() || last.branch != kNone)) continue;
            std::vector<bool> ands;
            for (std::size_t k = 0; k + 1 < n; ++k) ands.push_back(!terms[k].isBt);
            const std::size_t falseAt = value ? valueEnd : last.target;
            const std::size_t trueAt = value ? valueEnd : last.branch + 1;
            // The false label cannot lie before the true label; both labels mean leaving the
            // condition forwards.
            bool fits = falseAt != kNone && falseAt >= trueAt;
            for (std::size_t k = 0; fits && k + 1 < n; ++k) {
                std::size_t want = trueAt;
                if (ands[k]) {
                    want = falseAt;
                    for (std::size_t m = k; m + 1 < n; ++m) {
                        if (!ands[m]) {
                            want = terms[m + 1].start;
                            break;
                        }
                    }
                }
                fits = terms[k].target == want;
            }
            if (!fits) continue;
            auto c = std::make_unique<Condition>();
            for (std::size_t k = 0; k < n; ++k) {
                c->terms.push_back(std::move(terms[k].e));
                if (k + 1 < n) c->connectives.push_back(ands[k]);
            }
            falseIndex = falseAt;
            endIndex = trueAt;
            return c;
        }
        return nullptr;
    }

    // Terms from i on, each an expression ending in a forward branch (or at `end`).
    void MoreTerms(std::vector<TermInfo>& terms, std::size_t i, std::size_t end) {
        // Collects terms until one is not followed by a forward branch or cannot be read; a throw
        // from Term is swallowed, so the terms collected before it stay. A term reaching `end` has
        // no branch and is the last.
        while (i < end) {
            TermInfo t;
            t.start = i;
            try {
                auto [e, stop] = Term(i, end);
                t.e = std::move(e);
                if (stop < end) {
                    if (!IsBranch(stop)) break;
                    t.branch = stop;
                    t.isBt = OpAt(stop) == Op::Bt;
                    t.target = TargetIndex(stop);
                    if (t.target == kNone || t.target <= stop) break;
                }
                i = stop + 1;
            } catch (const Unreadable&) {
                break;
            }
            const bool last = t.branch == kNone;
            terms.push_back(std::move(t));
            if (last) break;
        }
    }

    // ---- statements ----

    // Decodes [b, e) as statements appended to `out`. With `tail`, a value left in the
    // accumulator at the end is handed back instead of becoming a statement.
    void Block(std::size_t b, std::size_t e, LoopContext loop, StatementList& out, Val* tail) {
        Frame f;
        std::size_t i = b;
        std::size_t exprStart = b;
        while (i < e) {
            // Loops are found only where no expression is in progress. If branches from inside the
            // block land here, the latest one bounds the outermost loop.
            if (f.stack.empty()) {
                if (!f.pending) exprStart = i;
                const std::size_t back = BackwardBranchTo(i, e);
                if (back != kNone) {
                    Flush(f, &out, i);
                    i = Loop(i, back, loop, out);
                    continue;
                }
            }
            const std::size_t at = i, statements = out.size();
            if (Step(f, i, &out)) {
                // A flushed statement means the previous expression ended, so the expression now
                // in progress starts at this instruction.
                if (out.size() > statements) exprStart = at;  // the last value was a statement
                continue;
            }
            const Op op = OpAt(i);
            switch (op) {
                case Op::Bt:
                case Op::Bnt: {
                    if (!f.stack.empty() || !f.pending) Fail("a branch inside an expression", i);
                    std::vector<TermInfo> terms;
                    TermInfo first;
                    // The value waiting in the accumulator is the first term, and exprStart is
                    // where its code began.
                    first.e = TakeAcc(f, i).e;
                    first.start = exprStart;
                    // The first term may be a parenthesised group: a condition of its own that
                    // ends where the outer test stands.
                    const std::size_t groupEnd = TargetIndex(i);
                    // A first branch that lands on another branch inside the block may close a
                    // parenthesised group; if the group fits, it becomes the first term and the
                    // outer branch at groupEnd is used.
                    if (groupEnd != kNone && groupEnd > i && groupEnd < e && IsBranch(groupEnd)) {
                        std::vector<TermInfo> group;
                        MoreTerms(group, exprStart, groupEnd);
                        std::size_t falseAt = 0, endAt = 0;
                        if (auto c = Fit(group, true, groupEnd, falseAt, endAt)) {
                            first.e = Wrap(std::move(c));
                            i = groupEnd;
                        }
                    }
                    first.branch = i;
                    first.isBt = OpAt(i) == Op::Bt;
                    first.target = TargetIndex(i);
                    if (first.target == kNone || first.target <= i) Fail("a branch backwards", i);
                    terms.push_back(std::move(first));
                    MoreTerms(terms, i + 1, e);
                    std::size_t falseAt = 0, endAt = 0;
                    // Branch mode: falseAt becomes where the if's body ends, and endAt where it
                    // starts.
                    auto cond = Fit(terms, false, 0, falseAt, endAt);
                    if (!cond) Fail("a condition the compiler does not write", i);
                    i = If(std::move(cond), endAt, falseAt, e, loop, f, out);
                    break;
                }
                case Op::Jmp: {
                    // A forward jump is accepted here only as a break, and only when no switch
                    // lies between, since otherwise switch values would need tossing first. Jumps
                    // of else branches are taken by If before the body's block is read.
                    if (f.stack.empty() && TargetIndex(i) == loop.breakIndex &&
                        loop.breakIndex != kNone && loop.switches == 0) {
                        Flush(f, &out, i);
                        out.push_back(Wrap(std::make_unique<BreakStatement>()));
                        ++i;
                        break;
                    }
                    Fail("a jump that is no loop, else or break", i);
                }
                case Op::Toss: {
                    // A value pushed and then tossed, with no dup, is a switch without cases.
                    if (f.stack.size() == 1 && !f.pending) {
                        // A switch without cases: its value pushed and dropped.
                        auto s = std::make_unique<SwitchStatement>();
                        s->value = Pop(f, i).e;
                        Val v;
                        v.e = Wrap(std::move(s));
                        v.kind = Val::Kind::Compound;
                        f.acc = std::move(v);
                        f.pending = true;
                        ++i;
                        break;
                    }
                    if (!f.stack.empty()) Fail("a value dropped from the stack", i);
                    // Otherwise the tosses must number exactly the switches between here and the
                    // loop, followed by a jmp to the loop's end: a break out of nested switches.
                    // For example, one switch inside a while gives toss; jmp end.
                    std::size_t k = i;
                    while (OpAt(k) == Op::Toss) ++k;
                    if (OpAt(k) != Op::Jmp || loop.breakIndex == kNone ||
                        TargetIndex(k) != loop.breakIndex ||
                        static_cast<int>(k - i) != loop.switches) {
                        Fail("a value dropped from the stack", i);
                    }
                    Flush(f, &out, i);
                    out.push_back(Wrap(std::make_unique<BreakStatement>()));
                    i = k + 1;
                    break;
                }
                case Op::Dup: {
                    // The first dup of a switch finds only its value on the stack and nothing
                    // waiting in the accumulator.
                    if (f.stack.size() != 1 || f.pending) Fail("a copy that is no switch", i);
                    Val value = Pop(f, i);
                    i = Switch(std::move(value), i, e, loop, f, out);
                    break;
                }
                case Op::Ret: {
                    auto r = std::make_unique<ReturnStatement>();
                    if (f.pending) {
                        // An assignment, if or switch in the accumulator is written as its own
                        // statement followed by a bare return; any other waiting value becomes the
                        // returned value.
                        const bool assignment =
                            Inner(f.acc.e) &&
                            Inner(f.acc.e)->Kind() == NodeKind::AssignmentExpression;
                        if (assignment || f.acc.kind == Val::Kind::Compound) {
                            Flush(f, &out, i);
                        } else {
                            r->value = TakeAcc(f, i).e;
                        }
                    }
                    if (!f.stack.empty()) Fail("a return with values on the stack", i);
                    out.push_back(Wrap(std::move(r)));
                    ++i;
                    break;
                }
                default:
                    Fail("an instruction the compiler does not write here", i);
            }
        }
        // Every value pushed in a block must be consumed within it.
        if (!f.stack.empty()) Fail("values left on the stack", e > 0 ? e - 1 : 0);
        // A caller that asks for the tail takes the last value as it is; otherwise Flush makes it
        // a statement or fails on a pure one.
        if (tail && f.pending) {
            *tail = std::move(f.acc);
            f.pending = false;
        }
        Flush(f, &out, e > 0 ? e - 1 : 0);
    }

    std::size_t BackwardBranchTo(std::size_t i, std::size_t e) const {
        std::size_t best = kNone;
        // Only branches before the block's end count, and the latest is chosen, so the loop at i
        // spans as far as possible within the block.
        for (std::size_t j : backward_[i]) {
            if (j < e && (best == kNone || j > best)) best = j;
        }
        return best;
    }

    // The statement the condition starts: an if, with an else when the body ends in a jump
    // past the false label that stays inside the enclosing block.
    std::size_t If(std::unique_ptr<Condition> cond, std::size_t bodyStart, std::size_t falseAt,
                   std::size_t e, LoopContext loop, Frame& f, StatementList& out) {
        // The false label must lie within the block.
        if (falseAt > e) Fail("a condition that leaves its block", bodyStart - 1);
        auto s = std::make_unique<IfStatement>();
        s->condition = std::move(cond);
        std::size_t next = falseAt;
        std::size_t elseEnd = kNone;
        // The body's last instruction, a forward jump inside the block past the false label, marks
        // an else running from the false label to the jump's target. A jump to the loop's end is a
        // break instead. For example, `bnt L1; body; jmp L2; L1: other; L2:` gives if/else.
        if (falseAt > bodyStart && OpAt(falseAt - 1) == Op::Jmp) {
            const std::size_t x = TargetIndex(falseAt - 1);
            if (x != kNone && x >= falseAt && x <= e && x != loop.breakIndex) elseEnd = x;
        }
        if (elseEnd != kNone) {
            Block(bodyStart, falseAt - 1, loop, s->body, nullptr);
            auto other = std::make_unique<ElseStatement>();
            Block(falseAt, elseEnd, loop, other->body, nullptr);
            out.push_back(Wrap(std::move(s)));
            out.push_back(Wrap(std::move(other)));
            return elseEnd;
        }
        // An if without else stays in the accumulator as a Compound value. A case body can then
        // end with it, and the next value or the block's end flushes it.
        Block(bodyStart, falseAt, loop, s->body, nullptr);
        Val v;
        v.e = Wrap(std::move(s));
        v.kind = Val::Kind::Compound;
        f.acc = std::move(v);
        f.pending = true;
        return next;
    }

    // A loop from i back to the branch at j: `while` for a jmp back, `do` for a bt back.
    std::size_t Loop(std::size_t i, std::size_t j, LoopContext outer, StatementList& out) {
        // The loop's break index is the instruction just after its closing branch.
        LoopContext loop{j + 1, 0};
        if (OpAt(j) == Op::Jmp) {
            std::vector<TermInfo> terms;
            MoreTerms(terms, i, j);
            std::size_t falseAt = 0, endAt = 0;
            auto cond = Fit(terms, false, 0, falseAt, endAt);
            // A while loop's condition is at its head and must fall out just past the jmp back.
            // The body runs from after the condition to the jmp.
            if (!cond || falseAt != j + 1) Fail("a loop without a condition", i);
            auto w = std::make_unique<WhileLoop>();
            w->condition = std::move(cond);
            Block(endAt, j, loop, w->body, nullptr);
            out.push_back(Wrap(std::move(w)));
            return j + 1;
        }
        // A do loop closes with bt back. Its condition is the shortest tail that fits as a value
        // ending at the bt; the code before that tail is the body.
        if (OpAt(j) != Op::Bt) Fail("a loop back by bnt", j);
        // The condition is the shortest tail of the loop that reads as one.
        for (std::size_t k = i; k < j; ++k) {
            std::vector<TermInfo> terms;
            MoreTerms(terms, k, j);
            if (terms.empty()) continue;
            std::size_t falseAt = 0, endAt = 0;
            auto cond = Fit(terms, true, j, falseAt, endAt);
            if (!cond) continue;
            auto d = std::make_unique<DoLoop>();
            Block(i, k, loop, d->body, nullptr);
            d->condition = std::move(cond);
            out.push_back(Wrap(std::move(d)));
            (void)outer;
            return j + 1;
        }
        Fail("a loop without a condition", j);
    }

    // A case's statements. The value a case body ends with stays its last statement even when
    // it is a plain value: it is what the switch is worth when used as a value. True when it
    // is one, since it makes code only there.
    bool CaseBody(std::size_t b, std::size_t e, LoopContext loop, CaseStatement& c) {
        Val last;
        Block(b, e, loop, c.body, &last);
        // A case ending in a pure value makes the switch a value, so that value is kept as the
        // case's last statement.
        const bool plain = last.e && last.kind == Val::Kind::Pure;
        if (last.e) c.body.push_back(std::move(last.e));
        return plain;
    }

    // The switch whose value was pushed, from its first `dup` at d.
    std::size_t Switch(Val value, std::size_t d, std::size_t e, LoopContext loop, Frame& f,
                       StatementList& out) {
        auto s = std::make_unique<SwitchStatement>();
        s->value = std::move(value.e);
        LoopContext inner{loop.breakIndex, loop.switches + 1};
        std::size_t end = kNone;
        std::size_t pos = d;
        bool lastJumped = false;
        bool givesValue = false;  // a case ends in a plain value: the switch must be one
        // Each case has the layout dup; value; eq; bnt next; body; optionally jmp to the switch's
        // toss. Cases follow one another while each begins with dup.
        while (pos < e && OpAt(pos) == Op::Dup) {
            auto [caseValue, stop] = Term(pos + 1, e);
            if (OpAt(stop) != Op::Eq || OpAt(stop + 1) != Op::Bnt)
                Fail("a case without a test", pos);
            const std::size_t next = TargetIndex(stop + 1);
            if (next == kNone || next <= stop + 1 || next > e)
                Fail("a case that leaves its switch", pos);
            std::size_t bodyEnd = next;
            lastJumped = false;
            if (next - 1 > stop + 1 && OpAt(next - 1) == Op::Jmp) {
                const std::size_t t = TargetIndex(next - 1);
                // Every case's jump must land on the same toss, which is the switch's end.
                if (t != kNone && t >= next && t < e && OpAt(t) == Op::Toss &&
                    (end == kNone || t == end)) {
                    end = t;
                    bodyEnd = next - 1;
                    lastJumped = true;
                }
            }
            auto c = std::make_unique<CaseStatement>();
            c->value = std::move(caseValue);
            givesValue = CaseBody(stop + 2, bodyEnd, inner, *c) || givesValue;
            s->cases.push_back(std::move(c));
            pos = next;
        }
        // With no case jumping, the end is the toss right after the last case.
        if (end == kNone) end = pos;
        if (end >= e || OpAt(end) != Op::Toss) Fail("a switch without its end", d);
        // A default exists when the last case jumped past something, or code lies between the last
        // case and the toss.
        if (lastJumped || end > pos) {
            auto c = std::make_unique<CaseStatement>();
            c->isDefault = true;
            givesValue = CaseBody(pos, end, inner, *c) || givesValue;
            s->cases.push_back(std::move(c));
        }
        (void)out;
        Val v;
        v.e = Wrap(std::move(s));
        // A switch worth a value is Pure, so Flush will refuse to leave it unused; one that is not
        // is Compound and may stand as a statement.
        v.kind = givesValue ? Val::Kind::Pure : Val::Kind::Compound;
        f.acc = std::move(v);
        f.pending = true;
        // Reading resumes after the toss that ends the switch.
        return end + 1;
    }

    const FunctionCode& code_;
    const FunctionNames& names_;
    std::vector<Ins> ins_;
    // Byte offset to instruction index, for each instruction of the function.
    std::map<std::uint16_t, std::size_t> index_;
    // For each instruction, the jumps and branches at or after it that land on it.
    std::vector<std::vector<std::size_t>> backward_;
    bool lastTargeted_ = false;
    std::uint16_t temps_ = 0;
    // Strictly rising starts of the temporary declarations read from the prologue.
    std::vector<std::uint16_t> tempStarts_;
    std::vector<std::uint16_t> tempValues_;
    // Highest parameter number used; it decides how many parameters are declared.
    std::uint16_t params_ = 0;
    std::size_t work_ = 0;
};

// The instructions of [start, end); false when they do not tile it.
bool ReadInstructions(const FunctionCode& code, std::vector<Ins>& out, std::string& problem) {
    const auto& bytes = code.script->bytes;
    std::size_t pos = code.start;
    const std::size_t end = std::min<std::size_t>(code.end, bytes.size());
    while (pos < end) {
        Ins ins;
        ins.offset = static_cast<std::uint16_t>(pos);
        ins.in = DecodeInstruction(bytes, pos);
        if (!ins.in.complete || pos + static_cast<std::size_t>(ins.in.length) > end ||
            ins.in.Info().mnemonic.empty()) {
            problem =
                "no instruction can be read at offset $" + Hex(static_cast<std::uint32_t>(pos));
            return false;
        }
        out.push_back(ins);
        pos += static_cast<std::size_t>(ins.in.length);
    }
    return true;
}

}  // namespace

DecompiledFunction DecompileFunction(const FunctionCode& code, const FunctionNames& names) {
    std::vector<Ins> ins;
    DecompiledFunction out;
    // If the bytes do not split into instructions, nothing is written and `ok` stays false.
    if (!ReadInstructions(code, ins, out.problem)) return out;
    try {
        Decoder(code, names, std::move(ins)).Run(out);
        return out;
    } catch (const Unreadable& u) {
        // The assembly fallback keeps the reason the statements could not be read, with its
        // offset, as the function's problem; if the fallback fails, its own problem is kept
        // instead.
        DecompiledFunction fallback = AssembleFunction(code, names);
        if (fallback.ok) {
            fallback.problem = u.why + " at offset $" + Hex(u.offset);
        }
        return fallback;
    }
}

DecompiledFunction AssembleFunction(const FunctionCode& code, const FunctionNames& names) {
    DecompiledFunction out;
    std::vector<Ins> ins;
    if (!ReadInstructions(code, ins, out.problem)) return out;
    // Every instruction offset, mapped to whether it needs a label; isStart rejects targets that
    // fall inside an instruction.
    std::map<std::uint16_t, bool> starts;
    for (const Ins& i : ins) starts[i.offset] = false;
    auto isStart = [&](std::uint16_t t) { return starts.count(t) > 0; };
    auto isFunction = [&](std::uint16_t t) {
        // std::binary_search expects functionStarts to be sorted.
        return code.functionStarts &&
               std::binary_search(code.functionStarts->begin(), code.functionStarts->end(), t);
    };
    // Labels where branches land.
    for (const Ins& i : ins) {
        const OperationInfo& info = i.in.Info();
        for (int k = 0; k < i.in.operandCount; ++k) {
            if (info.operands[static_cast<std::size_t>(k)] != OperandKind::CodeOffset) continue;
            const std::uint16_t t = i.in.Target(i.offset, k);
            // A call to another function's start is written with that function's name, so it gets
            // no label; a call to this function's own start does.
            if (isStart(t) && !(i.in.op == Op::Call && isFunction(t) && t != code.start)) {
                starts[t] = true;
            }
        }
    }
    auto block = std::make_unique<AsmBlock>();
    for (const Ins& i : ins) {
        if (starts[i.offset]) {
            AsmLine label;
            label.label = "L" + Hex(i.offset);
            block->lines.push_back(std::move(label));
        }
        AsmLine line;
        const OperationInfo& info = i.in.Info();
        // defaultByte says whether the assembler would choose the byte form when no suffix is
        // given. A suffix is added when that differs from the encoded form, or when an operand is
        // kept as a raw number.
        bool defaultByte = true;
        bool fixedOperand = false;  // an operand written as a raw number where a place is meant
        bool anySized = false, anyCode = false;
        for (int k = 0; k < i.in.operandCount; ++k) {
            const OperandKind kind = info.operands[static_cast<std::size_t>(k)];
            AsmOperand o;
            o.number = i.in.raw[static_cast<std::size_t>(k)];
            if (kind == OperandKind::CodeOffset) {
                const std::uint16_t t = i.in.Target(i.offset, k);
                // A call is written with the procedure's name only when that name exists and
                // nothing else in this function gives the target a label.
                if (i.in.op == Op::Call && isFunction(t) && !names.procedureAt(t).empty() &&
                    !(starts.count(t) && starts[t])) {
                    o.kind = AsmOperand::Kind::Name;
                    o.text = names.procedureAt(t);
                    anyCode = true;
                } else if (isStart(t)) {
                    o.kind = AsmOperand::Kind::Name;
                    o.text = "L" + Hex(t);
                    anyCode = true;
                } else {
                    fixedOperand = true;
                }
            } else if (kind == OperandKind::AddressOffset) {
                const auto value = names.address(i.in.Target(i.offset, k));
                if (value && value->kind == ValueKind::String) {
                    o.kind = AsmOperand::Kind::String;
                    o.text = value->text;
                } else if (value && value->kind == ValueKind::Said) {
                    o.kind = AsmOperand::Kind::Said;
                    o.text = value->text;
                } else if (value && value->kind == ValueKind::Token) {
                    o.kind = AsmOperand::Kind::Name;
                    o.text = value->text;
                } else {
                    fixedOperand = true;
                }
                // An address operand never has the byte form as its default.
                defaultByte = false;
            } else if (kind != OperandKind::Byte && kind != OperandKind::Word) {
                anySized = true;
                // A sized operand above 127 needs the word form.
                if (o.number > 127) defaultByte = false;
            }
            line.operands.push_back(std::move(o));
        }
        // An instruction without operands has no byte form as its default.
        if (i.in.operandCount == 0) defaultByte = false;
        if (anyCode && !anySized) {
            // The assembler picks a byte when the distance fits; it is the same distance here.
            const std::int32_t distance = i.in.size[0] == 1
                                              ? static_cast<std::int8_t>(i.in.raw[0])
                                              : static_cast<std::int16_t>(i.in.raw[0]);
            defaultByte = distance >= -128 && distance <= 127;
        }
        line.mnemonic = std::string(info.mnemonic);
        if (fixedOperand || defaultByte != i.in.byteForm) {
            line.mnemonic += i.in.byteForm ? ".b" : ".w";
        }
        block->lines.push_back(std::move(line));
    }
    // The whole function becomes one assembly block with nothing declared, and it is marked as
    // assembly for the report.
    out.body.push_back(Wrap(std::move(block)));
    out.asAssembly = true;
    out.ok = true;
    return out;
}

}  // namespace wf
