#include "reports/vat_sum.h"

#include "db/decimal_round.h"

namespace orv {

void VatSum::addLine(double gross, double net)
{
    m_gross = roundNoise(m_gross + gross);
    m_decimalGross = roundNoise(m_decimalGross + gross);
    m_decimalNet = roundNoise(m_decimalNet + net);
}

void VatSum::addAtRate(double gross, double rate)
{
    m_gross = roundNoise(m_gross + gross);
    for (auto& [r, sum] : m_atRate)
        if (r == rate) {
            sum = roundNoise(sum + gross);
            return;
        }
    m_atRate.append({rate, roundNoise(gross)});
}

// The sums are taken off their noise once, at the end: a share divided out unrounded is a
// decimal only once summed (a VAT of 0.625, where 0.183333333 + 0.383333333 + 0.058333333, each
// cut short, is 0.624999999 and prints a cent low).
double VatSum::net() const
{
    double net = m_decimalNet;
    for (const auto& [rate, gross] : m_atRate)
        net += gross / (1 + rate);
    return roundNoise(net);
}

double VatSum::vat() const
{
    // Each rate's share taken of its gross sum, not as the gross less the net: the difference
    // of two near figures would carry the net's rounding into the VAT.
    double vat = roundNoise(m_decimalGross - m_decimalNet);
    for (const auto& [rate, gross] : m_atRate)
        vat += gross * rate / (1 + rate);
    return roundNoise(vat);
}

} // namespace orv
