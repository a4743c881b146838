/*
 * Joins the names of the set bits among the twelve listed, in bit order, with " | "; higher bits
 * are ignored.
 */
#include "core/vocab/WordClass.h"

namespace wf {

std::string WordClassText(WordClass bits) {
    std::string text;
    bool first = true;
    for (std::size_t bit = 0; bit < kWordClassNames.size(); ++bit) {
        // Example: 0x180 gives "Relative Pronoun | Noun".
        if (!(bits & (1u << bit))) continue;
        if (!first) text += " | ";
        text += kWordClassNames[bit];
        first = false;
    }
    return text;
}

}  // namespace wf
