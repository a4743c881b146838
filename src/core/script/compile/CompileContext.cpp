/*
 * Compiles one parsed script into a resource and an object file through phases that Run calls in a
 * fixed order. LoadUses fills names, globals and classes from used object files. PreScan records
 * defines, locals, procedure labels and values resolved from tokens, and BuildClasses builds class
 * records from those. BuildObjectFile and GenerateFunctions read the records, and the latter
 * appends code to code_ through emit_. Finish gathers everything into layout_ for LayOutScript.
 * Errors and warnings accumulate instead of stopping, and the output's ok flag is taken from
 * failed_ after every phase, layout included.
 */
#include "core/script/compile/CompileContext.h"

#include <algorithm>
#include <array>
#include <set>

#include "core/script/compile/SaidString.h"
#include "core/script/parse/ScriptKeywords.h"

namespace wf::compiler {
namespace {

// The selectors and -info- of the four properties every object starts with.
constexpr std::uint16_t kStandardSelectors[] = {kSpeciesSelector, kSuperClassSelector,
                                                kInfoSelector, kNameSelector};

}  // namespace

// A code keyword is one in the Code reserved list; IsReserved accepts a word in any list.
bool IsCodeKeyword(std::string_view w) {
    return ReservedListOf(w) == ReservedList::Code;
}
bool IsReserved(std::string_view w) {
    return ReservedListOf(w) != ReservedList::None;
}

// Builds a message from the description and quoted name, then suggests a used script when
// findExporter finds one that exports the name; otherwise the message just ends with a period.
std::string CompileContext::UnknownName(std::string_view what, const std::string& name) const {
    const std::string message = std::string(what) + " '" + name + "' ";
    if (in_.findExporter) {
        if (const auto title = in_.findExporter(name)) {
            return message + ". Did you forget to use \"" + *title + "\"?";
        }
    }
    return message + ".";
}

// ---- phases ----

void CompileContext::ResolveScriptNumber() {
    // The literal number is used unless a define names it. An undefined define gives number 0 and
    // clears numberKnown_, which makes Finish skip the script-0 game object check.
    int number = script_.number;
    if (!script_.numberDefine.empty()) {
        if (const auto v = Define(script_.numberDefine)) {
            number = *v;
        } else {
            Error(script_.start,
                  "Couldn't determine script number: '" + script_.numberDefine + "' is undefined.");
            numberKnown_ = false;
            number = 0;
        }
    }
    if (number >= kScriptNumberLimit) {
        Error(script_.start, "Script number must be less than 1000: " + std::to_string(number));
    }
    // Negative numbers are clamped to 0; a number at or over the limit is reported but still
    // stored.
    number_ = static_cast<std::uint16_t>(number < 0 ? 0 : number);
}

// Lookup order: scriptNumber, then the script's own defines, then header defines, so a script
// define hides a header define of the same name. scriptNumber gives number_, which is only
// meaningful after ResolveScriptNumber.
std::optional<std::uint16_t> CompileContext::Define(std::string_view name) const {
    if (name == "scriptNumber") return number_;
    if (const auto it = defines_.find(name); it != defines_.end()) return it->second;
    if (const auto it = in_.headerDefines.find(name); it != in_.headerDefines.end()) {
        return it->second;
    }
    return std::nullopt;
}

void CompileContext::LoadUses() {
    for (const std::string& title : script_.uses) {
        // Without a loader, no used file can be read, so the remaining titles are skipped.
        if (!in_.loadObjectFile) break;
        Valued<ObjectFile> file = in_.loadObjectFile(title);
        if (!file.ok()) {
            Error(script_.start, file.result.Text());
            continue;
        }
        const ObjectFile& sco = file.value;
        for (const ObjectFileExport& e : sco.exports) {
            // Each file's exports go into externals_; a later file exporting the same name
            // replaces the earlier entry. Script 0's exports are also kept apart.
            if (sco.script == 0) scriptZeroExports_[e.name] = e.number;
            externals_[e.name] = {sco.script, e.number, title};
        }
        if (sco.script == 0) {
            for (std::size_t i = 0; i < sco.variables.size(); ++i) {
                if (!sco.variables[i].empty()) {
                    // A script-0 variable's index becomes its global number; empty names stand for
                    // later words of an array and are skipped. emplace keeps the first entry for a
                    // name.
                    globals_.emplace(sco.variables[i], static_cast<std::uint16_t>(i));
                }
            }
        }
        for (const ObjectFileClass& c : sco.classes) {
            ClassRecord r;
            r.name = c.name;
            r.script = sco.script;
            r.species = c.species;
            r.superSpecies = c.superclass;
            // Skips the standard properties, so a ClassRecord holds only class-specific ones;
            // PropertyOffset adds kStandardPropertyCount back when computing offsets.
            for (std::size_t i = kStandardPropertyCount; i < c.properties.size(); ++i) {
                r.properties.push_back({c.properties[i].selector,
                                        LayoutValue::Of(c.properties[i].value),
                                        c.properties[i].address});
            }
            r.methods = c.methods;
            classes_[c.name] = std::move(r);
        }
        used_.push_back(std::move(file.value));
    }
}

// Returns a copy and registers side effects. A string becomes a deduplicated item. A said string
// is encoded once per distinct text, so its errors are reported only the first time. A token
// naming a define becomes a number.
ValueFields CompileContext::PreScanValue(const ValueFields& value, SourcePosition pos) {
    ValueFields v = value;
    switch (v.kind) {
        case ValueKind::String:
            Item(LayoutItem::Kind::String, v.text);
            break;
        case ValueKind::Said:
            if (!saids_.count(v.text)) {
                // Used when no vocabulary was supplied, so encoding still runs and reports its
                // errors.
                static const ParserVocab kEmpty;
                SaidEncoding said = EncodeSaid(v.text, in_.vocab ? *in_.vocab : kEmpty);
                for (std::string& e : said.errors) Error(pos, std::move(e));
                saids_[v.text] = std::move(said.bytes);
            }
            break;
        case ValueKind::Token:
            if (const auto value = Define(v.text)) {
                v.kind = ValueKind::Number;
                v.number = *value;
            } else if (IsCodeKeyword(v.text)) {
                Error(pos, "'" + v.text + "' is a reserved keyword and cannot be used as a value.");
            }
            break;
        default:
            break;
    }
    return v;
}

void CompileContext::PreScan() {
    // Defines are recorded first so ResolveScriptNumber and value tokens can see them. A duplicate
    // only warns, and the later value replaces the earlier one.
    for (const auto& d : script_.defines) {
        if (IsReserved(d->label)) {
            Error(d->start,
                  "'" + d->label + "' is a reserved keyword and cannot be used as a define.");
        }
        if (defines_.count(d->label) || in_.headerDefines.count(d->label)) {
            Warning(d->start, "Duplicate defines: '" + d->label + "'");
        }
        defines_[d->label] = d->value;
    }
    ResolveScriptNumber();
    // Locals, procedures and classes share one name set, so a clash between any two of them is an
    // error.
    std::set<std::string, std::less<>> scriptNames;
    auto defineName = [&](const std::string& name, SourcePosition pos) {
        if (!scriptNames.insert(name).second) Error(pos, "'" + name + "' is already defined.");
    };
    // Each local gets the index of its first word; arrays take arraySize words, others one.
    // Example: a, b[3], c get 0, 1 and 4. Words without an initial value are 0.
    std::uint16_t local = 0;
    for (const auto& v : script_.variables) {
        const std::string& name = v->declaration.name;
        if (IsReserved(name)) {
            Error(v->start, "'" + name + "' is a keyword and can not be used as a variable name.");
        }
        defineName(name, v->start);
        locals_[name] = local;
        const std::uint16_t size = std::max<std::uint16_t>(v->declaration.arraySize, 1);
        for (std::uint16_t i = 0; i < size; ++i) {
            LayoutValue value = LayoutValue::Of(0);
            if (i < v->initialValues.size()) {
                const ValueFields f = PreScanValue(v->initialValues[i], v->start);
                if (f.kind == ValueKind::Number) {
                    value = LayoutValue::Of(f.number);
                } else if (f.kind == ValueKind::String) {
                    value = LayoutValue::String(f.text);
                } else if (f.kind == ValueKind::Said) {
                    value = LayoutValue::Said(f.text);
                } else {
                    Error(v->start, DescribeValue(f) + " is not allowed as a property value.");
                }
            }
            layout_.locals.push_back(std::move(value));
        }
        local = static_cast<std::uint16_t>(local + size);
    }
    layout_.hasLocals = !script_.variables.empty();
    for (const auto& p : script_.procedures) {
        if (IsReserved(p->name)) {
            Error(p->start, "'" + p->name +
                                "' is a reserved keyword and cannot be used as a "
                                "procedure name.");
        }
        defineName(p->name, p->start);
        procedures_[p->name] = p.get();
        // Procedure labels are made before any code, so a call generated ahead of a procedure's
        // body can name it.
        procedureLabels_[p->name] = code_.NewLabel();
        if (p->isPublic && !p->className.empty()) {
            Error(p->start, "Class procedures can not be public: '" + p->name + "'.");
        }
    }
    for (const auto& c : script_.classes) defineName(c->name, c->start);
    // Every string and said string of the tree, and every define used as a value.
    auto resolve = [&](const ValueFields& v, SourcePosition pos) {
        ValueFields read = PreScanValue(v, pos);
        if (read.kind != v.kind) resolved_.emplace(&v, std::move(read));
    };
    auto checkFunction = [&](const FunctionDefinition& f, SourcePosition pos) {
        for (const std::string& p : f.parameters) {
            if (locals_.count(p)) {
                Error(pos,
                      "Function variables cannot have the same name as script variables: " + p);
            }
        }
        for (const auto& t : f.temporaries) {
            if (locals_.count(t->name)) {
                Error(pos, "Function variables cannot have the same name as script variables: " +
                               t->name);
            }
        }
    };
    Traverse(script_, [&](const SyntaxNode& node) {
        VisitNode(node, Overloaded{
                            [&](const ComplexValue& v) { resolve(v, v.start); },
                            [&](const ClassProperty& p) { resolve(p.value, p.start); },
                            [&](const MethodDefinition& m) { checkFunction(m, m.start); },
                            [&](const ProcedureDefinition& p) { checkFunction(p, p.start); },
                            [](const SyntaxNode&) {},
                        });
    });
}

void CompileContext::BuildClasses() {
    std::size_t classIndex = 0;
    // Classes are built in script order, and each record is added to classes_ at the end of its
    // pass; a class or instance can only see records built before it.
    for (const auto& c : script_.classes) {
        ClassRecord r;
        r.name = c->name;
        r.isInstance = c->isInstance;
        r.fromThisScript = true;
        r.script = number_;
        const ClassRecord* super = c->superclass.empty() ? nullptr : ClassNamed(c->superclass);
        if (!c->superclass.empty() && !super) Error(c->start, "Unknown class");
        // A class starts with a copy of its superclass's properties, which are then overridden or
        // extended.
        if (super) r.properties = super->properties;
        // An instance takes its superclass's species; only a class asks the class table for a new
        // species, numbered by classIndex, which counts classes alone.
        if (c->isInstance) {
            r.species = super ? super->species : 0;
            r.superSpecies = r.species;
        } else {
            const Valued<std::uint16_t> species = in_.classes->Add(number_, classIndex++);
            if (!species) Error(c->start, species.result.Text());
            r.species = species ? *species : 0;
            r.superSpecies = super ? super->species : kNoSuperClass;
        }
        for (const auto& p : c->properties) {
            // The first three standard properties are the interpreter's; "name" may be set.
            if (p->name == kStandardProperties[0].name || p->name == kStandardProperties[1].name ||
                p->name == kStandardProperties[2].name) {
                Error(p->start, "species, superclass, and -info- may not be overridden.");
                continue;
            }
            LayoutValue value;
            const ValueFields& v = Resolved(p->value);
            switch (v.kind) {
                case ValueKind::Number:
                    value = LayoutValue::Of(v.number);
                    break;
                case ValueKind::String:
                    value = LayoutValue::String(v.text);
                    break;
                case ValueKind::Said:
                    value = LayoutValue::Said(v.text);
                    break;
                // A token is accepted only when it names an instance of this script built earlier
                // in the order above.
                case ValueKind::Token:
                    if (const ClassRecord* inst = ClassNamed(v.text);
                        inst && inst->isInstance && inst->fromThisScript) {
                        value = LayoutValue::Object(v.text);
                        break;
                    }
                    [[fallthrough]];
                default:
                    Error(p->start, DescribeValue(v) + " is not allowed as a property value.");
                    break;
            }
            std::optional<std::uint16_t> selector;
            // An instance may only use selectors that already exist; a class adds new ones.
            if (c->isInstance) {
                selector = Selector(p->name);
            } else if (const Valued<std::uint16_t> added = in_.selectors->NumberOrAdd(p->name)) {
                selector = *added;
            } else {
                Error(p->start, added.result.Text());
                continue;
            }
            // The name property is always the object's name.
            if (p->name == kStandardProperties[3].name) continue;
            auto existing = std::find_if(
                r.properties.begin(), r.properties.end(),
                [&](const LayoutProperty& lp) { return selector && lp.selector == *selector; });
            if (existing != r.properties.end()) {
                // The overriding value belongs to this script, so the inherited foreign-address
                // mark is dropped.
                existing->value = value;
                existing->foreignAddress = false;
            } else if (c->isInstance && !selector) {
                Error(p->start, "Unknown property '" + p->name +
                                    "'.  Instances can not define new properties.");
            } else if (c->isInstance) {
                Error(p->start, "Instances can not declare new properties: '" + p->name + "'.");
            } else if (selector) {
                r.properties.push_back({*selector, value});
            }
        }
        for (const auto& m : c->methods) {
            if (const Valued<std::uint16_t> s = in_.selectors->NumberOrAdd(m->name)) {
                r.methods.push_back(*s);
            } else {
                Error(m->start, s.result.Text());
            }
        }
        // A string or an object inherited from a class of another script is an address in
        // that script, which means nothing in this one: the object must set its own value.
        for (const LayoutProperty& p : r.properties) {
            // (A class of this script in between has had the error already.)
            if (!p.foreignAddress || !super || super->fromThisScript) continue;
            const std::string property(in_.selectors->Name(p.selector));
            Error(c->start, "'" + c->name + "' inherits the value of '" + property + "' from " +
                                c->superclass + " of script " + std::to_string(super->script) +
                                ", where it is a string or an object that this script cannot "
                                "refer to. Give '" +
                                property + "' a value in '" + c->name + "'.");
        }
        CheckRoomPicture(*c);
        thisScriptClasses_.push_back(c->name);
        classes_[c->name] = std::move(r);
    }
}

const ClassRecord* CompileContext::ClassNamed(std::string_view name) const {
    const auto it = classes_.find(name);
    return it == classes_.end() ? nullptr : &it->second;
}

// Walks up by superSpecies, finding each parent by a linear search for a non-instance with that
// species.
bool CompileContext::DescendsFrom(const ClassRecord* record, std::string_view ancestor) const {
    // Species are unique, so the walk up ends; the bound guards a table with a loop in it.
    for (std::size_t steps = 0; record && steps <= classes_.size(); ++steps) {
        if (record->name == ancestor) return true;
        if (record->superSpecies == kNoSuperClass) return false;
        const ClassRecord* super = nullptr;
        for (const auto& [name, candidate] : classes_) {
            if (!candidate.isInstance && candidate.species == record->superSpecies) {
                super = &candidate;
                break;
            }
        }
        record = super;
    }
    return false;
}

void CompileContext::CheckRoomPicture(const ClassDefinition& c) {
    // The class the interpreter knows rooms by.
    constexpr std::string_view kRoomClass = "Rm";
    // Checked only for instances whose superclass chain reaches the room class, and only when a
    // hasPic callback exists.
    if (!c.isInstance || !in_.hasPic || !DescendsFrom(ClassNamed(c.superclass), kRoomClass)) {
        return;
    }
    for (const auto& p : c.properties) {
        const ValueFields& value = Resolved(p->value);
        // Only numeric picture values are checked, including defines resolved to numbers.
        if (p->name != "picture" || value.kind != ValueKind::Number) continue;
        const int pic = value.number;
        if (in_.hasPic(pic)) continue;
        Warning(p->start, "'" + c.name + "' draws pic " + std::to_string(pic) +
                              ", which the game does not have: the interpreter stops when it "
                              "enters the room. Draw pic " +
                              std::to_string(pic) + " or name another picture.");
    }
}

// Deduplicates by kind and text; an id is the item's index in items_ in first-seen order, so the
// same string used twice gets one id.
std::uint32_t CompileContext::Item(LayoutItem::Kind kind, const std::string& text) {
    const auto key = std::make_pair(kind, text);
    if (const auto it = itemKeys_.find(key); it != itemKeys_.end()) return it->second;
    items_.push_back({kind, text});
    const auto id = static_cast<std::uint32_t>(items_.size() - 1);
    itemKeys_[key] = id;
    return id;
}

// Returns a byte offset, two per property slot. The standard selectors take slots 0 to 3, so the
// name selector gives 6, and own properties follow from slot kStandardPropertyCount.
std::optional<std::uint16_t> CompileContext::PropertyOffset(std::string_view name) const {
    if (!currentClass_) return std::nullopt;
    const auto selector = Selector(name);
    if (!selector) return std::nullopt;
    for (std::size_t i = 0; i < std::size(kStandardSelectors); ++i) {
        if (kStandardSelectors[i] == *selector) return static_cast<std::uint16_t>(2 * i);
    }
    for (std::size_t i = 0; i < currentClass_->properties.size(); ++i) {
        if (currentClass_->properties[i].selector == *selector) {
            return static_cast<std::uint16_t>(2 * (kStandardPropertyCount + i));
        }
    }
    return std::nullopt;
}

// Lookup order is paramTotal, self, parameters, temporaries, locals, globals, properties, classes
// and instances, then built-in fields, so inner scopes hide outer ones. Instances of other scripts
// fall through, and an unknown name gives a default NameRef.
NameRef CompileContext::LookUp(const std::string& name) const {
    if (name == "paramTotal") return {NameKind::Variable, VariableClass::Param, 0};
    if (name == "self") return {NameKind::Self};
    if (const auto it = params_.find(name); it != params_.end()) {
        return {NameKind::Variable, VariableClass::Param, it->second};
    }
    if (const auto it = temps_.find(name); it != temps_.end()) {
        return {NameKind::Variable, VariableClass::Temp, it->second};
    }
    if (const auto it = locals_.find(name); it != locals_.end()) {
        return {NameKind::Variable, VariableClass::Local, it->second};
    }
    if (const auto it = globals_.find(name); it != globals_.end()) {
        return {NameKind::Variable, VariableClass::Global, it->second};
    }
    if (const auto offset = PropertyOffset(name)) return {NameKind::Property, {}, *offset};
    if (const ClassRecord* c = ClassNamed(name)) {
        if (!c->isInstance) return {NameKind::Class, {}, c->species};
        if (c->fromThisScript) return {NameKind::Instance};
    }
    for (const ObjectField& b : kObjectFields) {
        if (b.name == name) {
            return {NameKind::BuiltIn, {}, static_cast<std::uint16_t>(b.offset)};
        }
    }
    return {};
}

void CompileContext::GenerateFunction(const FunctionDefinition& f, SourcePosition pos,
                                      Label entry) {
    params_.clear();
    temps_.clear();
    for (std::size_t i = 0; i < f.parameters.size(); ++i) {
        // Parameters count from 1 because paramTotal takes parameter 0.
        params_[f.parameters[i]] = static_cast<std::uint16_t>(i + 1);
    }
    std::uint16_t words = 0;
    // Temporaries are numbered by words like locals, and words is the total that link reserves.
    for (const auto& t : f.temporaries) {
        temps_[t->name] = words;
        words = static_cast<std::uint16_t>(words + std::max<std::uint16_t>(t->arraySize, 1));
    }
    // The entry label is bound before the first instruction, so it points at link when there is
    // one, or at the body.
    code_.Bind(entry);
    if (words > 0) emit_.Emit(Op::Link, {SizedValue(words)}, pos);
    // Temporaries start uninitialised in the interpreter: every declared value is
    // stored, 0 included.
    for (std::size_t i = 0; i < f.temporaries.size() && i < f.temporaryValues.size(); ++i) {
        const PropertyValue& v = f.temporaryValues[i];
        if (v.kind == ValueKind::None) continue;
        const ValueFields value = PreScanValue(v, pos);
        if (value.kind != ValueKind::Number) {
            Error(pos, DescribeValue(value) + " is not allowed as a property value.");
            continue;
        }
        emit_.Constant(value.number, false, pos);
        emit_.Variable(VariableAction::Store, VariableClass::Temp, temps_[f.temporaries[i]->name],
                       false, false, pos);
    }
    GenStatements(f.body);
    // A final ret is added unless the last instruction is already ret and no label points past it;
    // a branch to such a label would otherwise run off the end.
    const CodeInstruction* last = code_.Last();
    const bool endsWithRet = !f.body.empty() && last &&
                             last->operation == OperationNumber(Op::Ret) && !code_.LabelAtEnd();
    // A body that ends in an assembly block ends as the block does.
    const bool endsWithAsm = !f.body.empty() && f.body.back() && f.body.back()->node &&
                             f.body.back()->node->Kind() == NodeKind::AsmBlock;
    if (!endsWithRet && !endsWithAsm) emit_.Emit(Op::Ret, {}, pos);
}

// Procedures are generated first, each with currentClass_ set from its className so property names
// resolve.
void CompileContext::GenerateFunctions() {
    for (const auto& p : script_.procedures) {
        currentClass_ = nullptr;
        if (!p->className.empty()) {
            currentClass_ = ClassNamed(p->className);
            if (!currentClass_) Error(p->start, "Can't find class '" + p->className + "'.");
        }
        GenerateFunction(*p, p->start, procedureLabels_.at(p->name));
        if (p->isPublic) layout_.publicProcedures.push_back(procedureLabels_.at(p->name));
    }
    for (const auto& c : script_.classes) {
        currentClass_ = ClassNamed(c->name);
        for (const auto& m : c->methods) {
            const Label entry = code_.NewLabel();
            // The key joins class and method name with "::"; Finish reads the same key to pair
            // each method's selector with its entry label.
            methodLabels_[c->name + "::" + m->name] = entry;
            GenerateFunction(*m, m->start, entry);
        }
    }
    currentClass_ = nullptr;
}

void CompileContext::BuildObjectFile() {
    objectFile_.script = number_;
    // Export numbers count from 0: public instances first, then public procedures, both in script
    // order.
    std::uint16_t exportNumber = 0;
    for (const auto& c : script_.classes) {
        if (c->isInstance && c->isPublic) objectFile_.exports.push_back({exportNumber++, c->name});
    }
    for (const auto& p : script_.procedures) {
        if (p->isPublic) objectFile_.exports.push_back({exportNumber++, p->name});
    }
    for (const auto& c : script_.classes) {
        if (c->isInstance) continue;
        const ClassRecord& r = classes_.at(c->name);
        ObjectFileClass oc;
        oc.name = r.name;
        oc.species = r.species;
        oc.superclass = r.superSpecies;
        oc.properties = StandardProperties(r.species, r.superSpecies);
        for (const LayoutProperty& p : r.properties) {
            // Strings, said strings, objects and foreign addresses are written as 0 with the
            // address flag, since their value only means something in the defining script.
            const bool address = p.value.kind != LayoutValue::Kind::Number || p.foreignAddress;
            oc.properties.push_back(
                {p.selector, address ? std::uint16_t{0} : p.value.number, address});
        }
        oc.methods = r.methods;
        objectFile_.classes.push_back(std::move(oc));
    }
    for (const auto& v : script_.variables) {
        objectFile_.variables.push_back(v->declaration.name);
        // Each array adds empty entries for its remaining words, which keeps indexes equal to
        // variable numbers; LoadUses skips those empty names.
        for (std::uint16_t i = 1; i < v->declaration.arraySize; ++i) {
            objectFile_.variables.emplace_back();
        }
    }
}

CompileOutput CompileContext::Finish() {
    for (const auto& s : script_.synonyms) {
        static const ParserVocab kEmpty;
        SynonymEncoding e = EncodeSynonym(s->word, s->replacement, in_.vocab ? *in_.vocab : kEmpty);
        for (std::string& m : e.errors) Error(s->start, std::move(m));
        layout_.synonyms.emplace_back(e.wordGroup, e.replacementGroup);
    }
    if (number_ == 0 && numberKnown_) {
        // The interpreter takes export 0 of script 0 as the game object.
        const bool gameFirst = !script_.classes.empty() && [&] {
            for (const auto& c : script_.classes) {
                if (c->isInstance && c->isPublic) return true;
            }
            return false;
        }();
        if (!gameFirst) {
            Error(script_.start,
                  "Script 0 must have a public instance, the game "
                  "object, as its first export.");
        }
    }
    for (const std::string& name : thisScriptClasses_) {
        const ClassRecord& r = classes_.at(name);
        LayoutObject o;
        o.name = r.name;
        o.species = r.species;
        o.superClass = r.superSpecies;
        o.properties = r.properties;
        const ClassDefinition* def = nullptr;
        // No break, so when names repeat the last matching definition is used.
        for (const auto& c : script_.classes) {
            if (c->name == name) def = c.get();
        }
        o.isPublic = def && def->isPublic && def->isInstance;
        if (def) {
            for (const auto& m : def->methods) {
                const auto sel = Selector(m->name);
                // A method whose selector is not found gets selector 0.
                o.methods.push_back({sel.value_or(0), methodLabels_[name + "::" + m->name]});
            }
        }
        (r.isInstance ? layout_.instances : layout_.classes).push_back(std::move(o));
    }
    layout_.codeItems = items_;
    layout_.saids = saids_;
    // Assembly problems are logged like other errors, so they count toward the ok flag set after
    // them.
    ScriptLayoutResult laid = LayOutScript(layout_, code_);
    for (const LayoutProblem& p : laid.problems) Error(p.position, p.message);
    CompileOutput out;
    out.scriptNumber = number_;
    out.ok = !failed_;
    out.resource = std::move(laid.bytes);
    out.objectFile = objectFile_;
    out.resourceStrings = resourceStrings_;
    return out;
}

// Order matters: defines and the script number must exist before classes get species, and class
// records must exist before functions are generated and before Finish.
CompileOutput CompileContext::Run() {
    LoadUses();
    PreScan();
    BuildClasses();
    BuildObjectFile();
    GenerateFunctions();
    return Finish();
}

}  // namespace wf::compiler

namespace wf {

CompileOutput CompileScript(const CompileInput& input, CompileLog& log) {
    // Without its tables the compiler logs one error and returns a default CompileOutput, without
    // running any phase.
    if (!input.script || !input.selectors || !input.kernels || !input.classes) {
        log.Add(
            {"Internal compiler error - the compiler was started without its "
             "tables.",
             {},
             0,
             0,
             CompileResultKind::Error});
        return {};
    }
    return compiler::CompileContext(input, log).Run();
}

}  // namespace wf
