#pragma once
#include <QList>
#include <utility>

namespace orv {

// The gross, net and VAT totals of a run of document lines, as the decimal figures they stand
// for, so that a form rounds each of them once, where it prints it: 1.10 + 2.30 + 0.35 at 20 %
// has a VAT of 0.625, which prints 0.63 on every form that divides the net price out unrounded.
// A gross amount (price x quantity) is a decimal, and so is a net amount whose net price was
// taken to the cent; those add up exactly. A net price divided out of its price unrounded is no
// decimal (0.9166...), and a sum of such lines each cut short drifts below the half cent: those
// lines are summed by rate instead, and the rate's share divided out of their gross sum once.
class VatSum {
public:
    // A line whose net amount is a decimal of its own (its net price to the cent, times the
    // quantity).
    void addLine(double gross, double net);
    // A line whose net price is its price divided by one plus the rate, unrounded.
    void addAtRate(double gross, double rate);
    void clear() { *this = VatSum(); }

    double gross() const { return m_gross; }
    double net() const;
    double vat() const;

private:
    double m_gross = 0;          // every line's
    double m_decimalGross = 0;   // of the lines whose net amount was given
    double m_decimalNet = 0;
    QList<std::pair<double, double>> m_atRate;   // a rate and the gross amount of its lines
};

} // namespace orv
