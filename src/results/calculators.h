#pragma once

#include "base/sharedstate.h"

#include <QMap>
#include <QString>
#include <QStringView>

#include <optional>
#include <vector>

namespace stavex {

// The calculator whose result went into the running total; SavedTotal stands for
// the saved total "rezsave.txt" opened as a whole.
enum class Calculator { Unknown, Room, Ceiling, Wall, Floor, SavedTotal };

// How an input is told and checked.
enum class InputKind {
    Metres,       // a size or a spacing, m
    SquareMetres, // an opening's area
    Millimetres,  // the floor's layer
    Centimetres,  // a board's width: kept in metres, typed in cm on the page and the command line
    Code,         // a list's choice, a small whole number
    Flag,         // a check box, 0 or 1
    Carried,      // a count the calculator keeps from its last run with cutting on
};

// One input of a calculator. Job files and the command line use name; field is
// where the page keeps it in the shared state (none for the check boxes).
struct CalculatorInput {
    const char *name;
    double SharedState::*field;
    InputKind kind;
    bool described = false; // one of the sizes an entry's line tells
};

// One calculator: its id, the name its job entries and the command line use,
// the key of its name in the job texts and its inputs.
struct CalculatorSpec {
    Calculator id;
    const char *jobName;
    const char *textKey;
    std::vector<CalculatorInput> inputs;
    const CalculatorInput *input(QStringView name) const;
};

// The four calculators: room, ceiling, wall, floor.
const std::vector<CalculatorSpec> &calculatorTable();
const CalculatorSpec *findCalculator(Calculator id);
const CalculatorSpec *findCalculator(QStringView jobName);

// What a calculation was asked: every input by its name in the calculator
// table. An entry of an older job file holds only the sizes, the material and
// the frame and cannot be calculated again.
struct CalculationInputs {
    Calculator calculator = Calculator::Unknown;
    QMap<QString, double> values;
    std::optional<double> value(const char *name) const;
    // Whether every input of the calculator is there.
    bool recalculable() const;
    bool operator==(const CalculationInputs &o) const {
        return calculator == o.calculator && values == o.values;
    }
};

// The inputs calculator used: the page's values from the shared state and the
// check boxes "порезка" (cutting) and "краб" (crabs) as they were.
CalculationInputs inputsOf(Calculator calculator, const SharedState &state, bool cutting,
                           bool crabs);

// Puts the inputs' values into state, as the page's fields would.
void applyInputs(const CalculationInputs &inputs, SharedState &state);

} // namespace stavex
