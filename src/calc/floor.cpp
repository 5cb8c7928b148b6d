/*
 * Turns a floor's sides and layer thickness into area, mass and whole bags, each figure computed
 * from the one before and checked for range before the next step uses it. makeFloorInput gathers
 * the input from the shared state, and calculateFloor works from that input alone, throwing
 * CalcError instead of returning a partial result.
 */
#include "calc/floor.h"

#include "base/errors.h"
#include "base/numbertext.h"
#include "base/sharedstate.h"
#include "i18n/floor_texts.h"

#include <climits>
#include <cmath>

namespace stavex::calc {

namespace {

using i18n::Lang;

// Messages must reach the user even under a language without texts.
Lang messageLang(Lang lang) {
    return lang == Lang::None ? Lang::Eng : lang;
}

void requireFinite(double value, const char *fieldKey, Lang lang) {
    if (!std::isfinite(value)) {
        const Lang ml = messageLang(lang);
        throw CalcError(i18n::floorText("errInput", ml).arg(i18n::floorText(fieldKey, ml)));
    }
}

} // namespace

FloorInput makeFloorInput(const SharedState &state) {
    FloorInput in;
    // Assigns only the FloorSizes part; LanguageCode is declared outside it and needs its own
    // copy.
    static_cast<FloorSizes &>(in) = state;
    in.LanguageCode = state.LanguageCode;
    return in;
}

FloorResult calculateFloor(const FloorInput &input) {
    const Lang lang = i18n::langOf(input.LanguageCode);
    requireFinite(input.FloorLength, "fieldLength", lang);
    requireFinite(input.FloorWidth, "fieldWidth", lang);
    requireFinite(input.ScreedThickness, "fieldThickness", lang);

    FloorResult r;
    r.area = static_cast<double>(static_cast<long double>(input.FloorLength) * input.FloorWidth);
    if (!std::isfinite(r.area))
        throw CalcError(i18n::floorText("errArea", messageLang(lang)));

    // 6 kg per m2 for each 5 mm of layer.
    r.mass = static_cast<double>(static_cast<long double>(input.ScreedThickness) / 5 * 6 * r.area);
    // Without area the mass is plain 0, where a negative thickness would otherwise give -0.
    if (input.FloorLength == 0 || input.FloorWidth == 0)
        r.mass = 0;
    if (!std::isfinite(r.mass))
        throw CalcError(i18n::floorText("errMass", messageLang(lang)));

    // A started bag counts whole: 20 m2 at 10 mm is 240 kg, 9.6 bags, so 10.
    const long double bags = std::ceil(static_cast<long double>(r.mass) / 25);
    if (bags > INT_MAX || bags < INT_MIN)
        throw CalcError(i18n::floorText("errBags", messageLang(lang)));
    r.bags = static_cast<double>(bags);

    if (lang != Lang::None) {
        r.reportLines << i18n::floorText("heading", lang) << QStringLiteral(" ")
                      << i18n::floorText("mix", lang);
    }
    // Written under every language, always with the Russian unit; with Lang::None it is the
    // report's only line.
    r.reportLines << QStringLiteral("  ") + fixedText(r.mass, 1, 1) +
                         i18n::floorText("massUnit", Lang::Ru);
    // The bag line differs between the languages as a whole: no text, no line.
    if (lang != Lang::None) {
        r.reportLines << QStringLiteral("  = ") + fixedText(r.bags, 0, 0) +
                             i18n::floorText("bagUnit", lang);
    }
    return r;
}

} // namespace stavex::calc
