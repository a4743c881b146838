#pragma once
// The signatures of the interpreter's kernel functions, for hover tips and parameter tips:
// a return text, the name and a parameter text that describes the arguments in words (shown,
// never parsed). The table is sorted by name with a plain byte comparison, the order its
// lookup searches in.

#include <span>
#include <string>
#include <string_view>

namespace wf {

/// One kernel function's signature.
struct KernelSignature {
    std::string_view returns;
    std::string_view name;
    std::string_view parameters;
};

/// Every signature, sorted by name (byte order).
std::span<const KernelSignature> KernelSignatures();

/// The signature of a kernel function by its exact name; null when there is none.
const KernelSignature* FindKernelSignature(std::string_view name);

/// "RETURNS NAME(PARAMETERS)", the hover tip of a kernel call.
std::string KernelTip(const KernelSignature& signature);

}  // namespace wf
