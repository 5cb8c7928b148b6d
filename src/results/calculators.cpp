/*
 * Keeps one table that ties each calculator input's name to a member pointer into SharedState and
 * to its kind. The two lookups scan this table by id or by job name, and the conversions below
 * then walk the inputs of the row they find. inputsOf reads the state through the member pointers
 * into a map keyed by name, and applyInputs writes such a map back the same way. An id without a
 * row gives an empty map in one direction and no change in the other.
 */
#include "results/calculators.h"

namespace stavex {

namespace {

using K = InputKind;
using S = SharedState;

// Order and names both matter to job files. A first-version entry holds its sizes as a bare list,
// handed out in row order to the described inputs and the Millimetres one: for the floor, 5, 4, 30
// become a = 5, b = 4, layer = 30. Names are the keys of later entries, so renaming one makes the
// reader refuse jobs that use the old name, and adding one makes entries saved without it no
// longer recalculable.
std::vector<CalculatorSpec> makeTable() {
    // clang-format off
    return {
        {Calculator::Room, "room", "calcRoom", {
            {"a",                 &S::RoomLength,            K::Metres,       true},
            {"b",                 &S::RoomWidth,             K::Metres,       true},
            {"h",                 &S::RoomHeight,            K::Metres,       true},
            {"window",            &S::WindowArea,            K::SquareMetres},
            {"door",              &S::DoorArea,              K::SquareMetres},
            {"material",          &S::RoomMaterialCode,      K::Code},
            {"frame",             &S::RoomFrameCode,         K::Code},
            {"batten-spacing",    &S::RoomBattenStep,        K::Metres},
            {"support-spacing",   &S::RoomSupportSpacing,    K::Metres},
            {"board-length",      &S::RoomStripLength,       K::Metres},
            {"board-width",       &S::RoomStripWidth,        K::Centimetres},
            {"cutting",           nullptr,                   K::Flag},
            {"crabs",             nullptr,                   K::Flag},
            {"ceiling-boards",    &S::RoomCeilingStripCount, K::Carried},
            {"long-wall-boards",  &S::LongWallStripCount,    K::Carried},
            {"short-wall-boards", &S::ShortWallStripCount,   K::Carried},
        }},
        {Calculator::Ceiling, "ceiling", "calcCeiling", {
            {"a",                 &S::CeilingLength,         K::Metres,       true},
            {"b",                 &S::CeilingWidth,          K::Metres,       true},
            {"material",          &S::CeilingMaterialCode,   K::Code},
            {"frame",             &S::CeilingFrameCode,      K::Code},
            {"batten-spacing",    &S::CeilingBattenStep,     K::Metres},
            {"board-length",      &S::CeilingStripLength,    K::Metres},
            {"board-width",       &S::CeilingStripWidth,     K::Centimetres},
            {"cutting",           nullptr,                   K::Flag},
        }},
        {Calculator::Wall, "wall", "calcWall", {
            {"a",                 &S::WallLength,            K::Metres,       true},
            {"h",                 &S::WallHeight,            K::Metres,       true},
            {"material",          &S::WallMaterialCode,      K::Code},
            {"frame",             &S::WallFrameCode,         K::Code},
            {"batten-spacing",    &S::WallBattenStep,        K::Metres},
            {"support-spacing",   &S::WallSupportSpacing,    K::Metres},
            {"board-length",      &S::WallStripLength,       K::Metres},
            {"board-width",       &S::WallStripWidth,        K::Centimetres},
            {"cutting",           nullptr,                   K::Flag},
        }},
        {Calculator::Floor, "floor", "calcFloor", {
            {"a",                 &S::FloorLength,           K::Metres,       true},
            {"b",                 &S::FloorWidth,            K::Metres,       true},
            {"layer",             &S::ScreedThickness,       K::Millimetres},
        }},
    };
    // clang-format on
}

} // namespace

// The match is exact, including case. The result points into this spec's own vector, so it lives
// no longer than the spec.
const CalculatorInput *CalculatorSpec::input(QStringView name) const {
    for (const CalculatorInput &in : inputs)
        if (name == QLatin1String(in.name))
            return &in;
    return nullptr;
}

const std::vector<CalculatorSpec> &calculatorTable() {
    // Built on the first call and constant afterwards, so pointers into the table that the lookups
    // hand out stay valid while the program runs.
    static const std::vector<CalculatorSpec> table = makeTable();
    return table;
}

// Unknown and SavedTotal have no row, so null is an ordinary answer that callers must test for.
const CalculatorSpec *findCalculator(Calculator id) {
    for (const CalculatorSpec &spec : calculatorTable())
        if (spec.id == id)
            return &spec;
    return nullptr;
}

const CalculatorSpec *findCalculator(QStringView jobName) {
    for (const CalculatorSpec &spec : calculatorTable())
        if (jobName == QLatin1String(spec.jobName))
            return &spec;
    return nullptr;
}

} // namespace stavex

namespace stavex {

std::optional<double> CalculationInputs::value(const char *name) const {
    // A missing input and one stored as 0 are different answers, so the lookup does not fall back
    // to a default value.
    const auto it = values.constFind(QLatin1String(name));
    if (it == values.constEnd())
        return std::nullopt;
    return *it;
}

bool CalculationInputs::recalculable() const {
    const CalculatorSpec *spec = findCalculator(calculator);
    if (!spec)
        return false;
    // Only presence counts, not the value: a floor entry with a, b and layer passes, while a room
    // entry without "crabs" fails even if the box was off.
    for (const CalculatorInput &in : spec->inputs)
        if (!values.contains(QLatin1String(in.name)))
            return false;
    return true;
}

CalculationInputs inputsOf(Calculator calculator, const SharedState &state, bool cutting,
                           bool crabs) {
    CalculationInputs inputs;
    // Set before the lookup, so that an entry without a table row still carries its id beside the
    // empty map.
    inputs.calculator = calculator;
    const CalculatorSpec *spec = findCalculator(calculator);
    if (!spec)
        return inputs;
    for (const CalculatorInput &in : spec->inputs) {
        const QString name = QLatin1String(in.name);
        // Rows with a null field are check boxes and take their value from the arguments. Each one
        // not named "crabs" gets cutting, so a further check box needs its own case here. The
        // crabs argument has no effect for a calculator without that row, such as the ceiling.
        if (in.field)
            inputs.values.insert(name, state.*in.field);
        else
            inputs.values.insert(name, (name == QLatin1String("crabs") ? crabs : cutting) ? 1 : 0);
    }
    return inputs;
}

void applyInputs(const CalculationInputs &inputs, SharedState &state) {
    const CalculatorSpec *spec = findCalculator(inputs.calculator);
    if (!spec)
        return;
    // Check boxes have no place in the state and are skipped, as a null member pointer must not be
    // dereferenced. An input absent from the map leaves its field as it was, so a partial entry
    // overwrites just the values it holds.
    for (const CalculatorInput &in : spec->inputs)
        if (in.field)
            if (const auto v = inputs.value(in.name))
                state.*in.field = *v;
}

} // namespace stavex
