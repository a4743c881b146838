/*
 * Proposes the number and package a save starts from by clamping them into their ranges. Checks
 * the user's choice, reporting a bad number before a bad package.
 */
#include "core/resources/SaveChecks.h"

#include <algorithm>
#include <cstdio>

#include "core/resources/MapEntry.h"
#include "core/resources/ResourceBlob.h"
#include "core/resources/ResourceType.h"

namespace wf {

int ProposedPackage(int package) {
    // A proposed package of 0 or -1 becomes 1, and one above the limit becomes kMaxPackageNumber.
    return std::clamp(package, 1, kMaxPackageNumber);
}

int ProposedNumber(int number) {
    return std::clamp(number, 0, kMaxResourceNumber);
}

Result CheckSaveChoice(long number, long package) {
    if (number < 0 || number > kMaxResourceNumber) {
        return Result::Fail(kInvalidArg, kBadResourceNumberMessage);
    }
    if (package < 1 || package > kMaxPackageNumber) {
        return Result::Fail(kInvalidArg, kBadPackageNumberMessage);
    }
    return Result::Success();
}

}  // namespace wf
