#include "library/financial_functions.h"

#include <cmath>
#include <utility>

#include "common/checked_float.h"
#include "common/number_text.h"
#include "library/portable_math.h"

namespace quorvex {
namespace {

// A growth factor above this makes the term practically endless.
constexpr long double kEndlessGrowth = 1e16L;
constexpr int kRateRounds = 15;
// Cash flows that balance at rate 0 to this fraction of their size have rate 0: the flows are
// read from 15-digit texts, so a smaller rate would be rounding noise, not an answer.
constexpr long double kBalancedAtZero = 1e-15L;
// Below this |n * T| the slope term of the rate iteration comes from its Taylor series, where
// the closed form cancels.
constexpr long double kSmallLogRate = 1e-4L;
// The rate search ends when its step is this small against the logarithmic rate itself, so a
// rate of 1E-9 is found to as many digits as a rate of 0,1.
constexpr long double kRateTolerance = 1e-12L;
// A round of the rate search calls at most 8 routines, and the answer one more. The last round
// decides the answer: Newton's step corrects what the earlier rounds' routines moved.
constexpr int kDecidingRateCalls = 9;

// The engine passes exactly the row's count; a missing parameter reads as 0 rather than
// reading past the array.
long double Param(const FunctionArgs& args, int index) {
  return index < args.count ? args.n[index] : 0.0L;
}

int32_t Whole(const FunctionArgs& args, int index) { return TruncToInt32(Param(args, index)); }

// A sum of values and products with the rounding error of every step carried along, as if
// computed with twice the digits: the flows of a cash-flow equation cancel where the answer
// is small, and a plainly rounded sum would leave its rounding in the answer's leading digits.
class CarefulSum {
 public:
  void Add(long double x) {
    const long double sum = hi_ + x;
    const long double x_part = sum - hi_;
    lo_ += (hi_ - (sum - x_part)) + (x - x_part);
    hi_ = sum;
  }
  void AddProduct(long double a, long double b) {
    const long double product = CheckedMul(a, b);
    Add(product);
    lo_ += std::fma(a, b, -product);
  }
  long double Value() const { return hi_ + lo_; }

 private:
  long double hi_ = 0;
  long double lo_ = 0;
};

// e^u - 1 - u without the cancellation of that difference for small u.
template <typename Math>
long double ExpLessLinear(long double u, Math math) {
  if (std::fabs(u) >= 0.5L) return CheckedSub(math.Expm1(u), u);
  long double term = u * u / 2;
  long double sum = term;
  for (int k = 3; k < 40 && std::fabs(term) > std::fabs(sum) * 1e-21L; ++k) {
    term = term * u / k;
    sum += term;
  }
  return sum;
}

long double Timing(PaymentTiming timing) {
  return timing == PaymentTiming::kStartOfPeriod ? 1.0L : 0.0L;
}

// (1 + r)^m as e^(m * log1p r), infinite where it overflows. Repeated squaring of the rounded
// 1 + r would carry that rounding into the 15th digit of ordinary terms (3650 days at 0,01 %).
template <typename Math>
long double Growth(long double rate, int32_t periods, Math math) {
  return math.Exp(CheckedMul(static_cast<long double>(periods), math.Log1p(rate)));
}

// One logarithm for every rate: expm1 keeps the digits of (1 + r)^n - 1 that the subtraction
// B - 1 would cancel for small rates.
template <typename Math>
AnnuityFactors AnnuityFactorWith(long double rate, int32_t periods, PaymentTiming timing,
                                 Math math) {
  const long double n = periods;
  if (rate == 0.0L) return {n, 1.0L};
  const long double log_growth = CheckedMul(n, math.Log1p(rate));
  AnnuityFactors f{};
  f.growth = math.Exp(log_growth);
  if (std::isinf(f.growth)) throw FloatFault(FloatFaultKind::kOverflow);
  f.annuity = CheckedDiv(math.Expm1(log_growth), rate);
  if (timing == PaymentTiming::kStartOfPeriod) {
    f.annuity = CheckedMul(f.annuity, CheckedAdd(1.0L, rate));
  }
  return f;
}

template <typename Math>
long double FutureValue(long double rate, int32_t periods, long double payment, long double present,
                        PaymentTiming timing, Math math) {
  if (rate <= -1.0L) throw UntrappedFault(MessageKind::kFutureValueFault);
  const AnnuityFactors f = AnnuityFactorWith(rate, periods, timing, math);
  if (f.growth > kEndlessGrowth) throw UntrappedFault(MessageKind::kFutureValueFault);
  return CheckedSub(CheckedMul(-payment, f.annuity), CheckedMul(present, f.growth));
}

template <typename Math>
long double Payment(long double rate, int32_t periods, long double present, long double future,
                    PaymentTiming timing, Math math) {
  if (rate <= -1.0L) throw UntrappedFault(MessageKind::kPaymentFault);
  // A growth too large for the extended range is all the more an endless term.
  if (Growth(rate, periods, math) > kEndlessGrowth) {
    return CheckedDiv(CheckedMul(-present, rate),
                      CheckedAdd(CheckedMul(Timing(timing), rate), 1.0L));
  }
  const AnnuityFactors f = AnnuityFactorWith(rate, periods, timing, math);
  return CheckedDiv(CheckedSub(CheckedMul(-present, f.growth), future), f.annuity);
}

template <typename Math>
long double PresentValue(long double rate, int32_t periods, long double payment, long double future,
                         PaymentTiming timing, Math math) {
  if (rate <= -1.0L) throw UntrappedFault(MessageKind::kPresentValueFault);
  if (Growth(rate, periods, math) > kEndlessGrowth) {
    return CheckedDiv(CheckedMul(-payment, CheckedAdd(1.0L, CheckedMul(rate, Timing(timing)))),
                      rate);
  }
  const AnnuityFactors f = AnnuityFactorWith(rate, periods, timing, math);
  return CheckedDiv(CheckedSub(CheckedMul(-payment, f.annuity), future), f.growth);
}

template <typename Math>
long double NumberOfPeriods(long double rate, long double payment, long double present,
                            long double future, PaymentTiming timing, Math math) {
  if (rate <= -1.0L) throw UntrappedFault(MessageKind::kNumberOfPeriodsFault);
  const long double effective = timing == PaymentTiming::kStartOfPeriod
                                    ? CheckedMul(payment, CheckedAdd(1.0L, rate))
                                    : payment;
  const long double t = CheckedAdd(CheckedMul(present, rate), effective);
  if (t == 0.0L) throw UntrappedFault(MessageKind::kNumberOfPeriodsFault);
  const long double total = -CheckedAdd(present, future);
  // Only a zero rate needs the linear limit: log1p keeps small rates exact, whereas the
  // linear form is already off by 0.03 % at 12 periods of 0.005 %.
  if (rate == 0.0L) return CheckedDiv(total, t);
  const long double u = CheckedDiv(CheckedMul(total, rate), t);
  if (u <= -1.0L) throw UntrappedFault(MessageKind::kNumberOfPeriodsFault);
  // The refusals above as they were; the value from T and 1 + U summed with their rounding
  // errors: pv * r + p' cancels for a payment that barely covers the interest, and 1 + U,
  // which is (p' - fv * r) / T, cancels where U nears -1.
  CarefulSum careful_t;
  careful_t.AddProduct(present, rate);
  careful_t.Add(payment);
  CarefulSum careful_w;
  careful_w.Add(payment);
  careful_w.AddProduct(-future, rate);
  if (timing == PaymentTiming::kStartOfPeriod) {
    careful_t.AddProduct(payment, rate);
    careful_w.AddProduct(payment, rate);
  }
  const long double exact_t = careful_t.Value();
  const long double growth = exact_t == 0.0L ? 0.0L : CheckedDiv(careful_w.Value(), exact_t);
  long double log_growth;
  if (std::fabs(u) <= 0.5L && exact_t != 0.0L) {
    log_growth = math.Log1p(CheckedDiv(CheckedMul(total, rate), exact_t));
  } else if (std::fabs(u) > 0.5L && growth > 0.0L) {
    log_growth = math.Log(growth);
  } else {
    log_growth = math.Log1p(u);
  }
  return CheckedDiv(log_growth, math.Log1p(rate));
}

struct PaymentParts {
  long double interest;
  long double principal;
};

// The interest part ((P - 1) * fv - (B - P) * pv) / A and the principal part (-fv - pv) * P / A
// of period k, with P = (1 + r)^(k - 1) and B = (1 + r)^n. P - 1 and B - P come from expm1 of
// the logarithmic growth: as differences of two growth factors they would cancel the digits of
// a small rate.
template <typename Math>
PaymentParts PartsOfPayment(long double rate, int32_t period, int32_t periods, long double present,
                            long double future, PaymentTiming timing, MessageKind fault,
                            Math math) {
  if (rate <= -1.0L || period < 1 || periods < period) throw UntrappedFault(fault);
  if (timing == PaymentTiming::kStartOfPeriod && period == 1) {
    // Paid when the loan begins, the first payment carries no interest: all of it repays.
    return {0.0L, Payment(rate, periods, present, future, timing, math)};
  }
  const AnnuityFactors f = AnnuityFactorWith(rate, periods, timing, math);
  const long double log_rate = rate == 0.0L ? 0.0L : math.Log1p(rate);
  const long double before = CheckedMul(static_cast<long double>(period - 1), log_rate);
  const long double after = CheckedMul(static_cast<long double>(periods - period + 1), log_rate);
  const long double p = math.Exp(before);
  if (std::isinf(p)) throw FloatFault(FloatFaultKind::kOverflow);
  const long double p_minus_one = math.Expm1(before);
  const long double b_minus_p = CheckedMul(p, math.Expm1(after));
  const long double interest = CheckedDiv(
      CheckedSub(CheckedMul(p_minus_one, future), CheckedMul(b_minus_p, present)), f.annuity);
  const long double principal = CheckedDiv(CheckedMul(CheckedSub(-future, present), p), f.annuity);
  return {interest, principal};
}

struct Flows {
  long double first;
  long double m;
  long double last;
  long double balance;  // first + m * (n - 1) + last, to every digit
};

// ln(-G / first), the logarithm of the flows' balance at T. Where e^(nT) is near 1 it is
// log1p((first + G) / -first), with first + G as the balance plus m * (D - (n - 1)) +
// last * (e^(nT) - 1): the quotient -G / first would round away the digits of a small rate.
// D - (n - 1) is (e^(nT) - 1 - n(e^T - 1)) / (e^T - 1), with the linear parts of both
// exponentials taken out before they cancel. Farther from the root, or for a large nT, the
// terms of that sum cancel instead, while the quotient loses nothing that matters there.
template <typename Math>
long double LogOfBalance(long double n, long double t, long double z, long double g,
                         const Flows& flows, Math math) {
  const long double nt = CheckedMul(n, t);
  const long double ratio = CheckedDiv(-g, flows.first);
  if (std::fabs(nt) > 1 || !(ratio >= 0.5L && ratio <= 2)) return math.Log(ratio);
  long double d_excess = 0.0L;
  if (z != 0.0L) {
    d_excess =
        CheckedDiv(CheckedSub(ExpLessLinear(nt, math), CheckedMul(n, ExpLessLinear(t, math))), z);
  }
  const long double residual = CheckedAdd(CheckedAdd(flows.balance, CheckedMul(flows.m, d_excess)),
                                          CheckedMul(flows.last, math.Expm1(nt)));
  return math.Log1p(CheckedDiv(residual, -flows.first));
}

// Newton iteration on the logarithmic growth rate T of the equation
// first + m * (v + ... + v^(n-1)) + last * v^n = 0 with v = e^T. After the set-up below
// first < 0 and m, last >= 0, so the right-hand sum G(T) = m * D + last * e^(nT) is a positive
// sum of exponentials: ln G is convex and increasing, and Newton on ln(-G / first) converges
// from T = 0 without leaving the domain of the logarithm.
template <typename Math>
long double InterestRate(int32_t periods, long double payment, long double present,
                         long double future, PaymentTiming timing, Math math) {
  if (periods <= 0) throw UntrappedFault(MessageKind::kInterestRateFault);
  long double m = payment;
  long double first = present;
  long double last = CheckedAdd(future, payment);
  if (timing == PaymentTiming::kStartOfPeriod) {
    first = CheckedAdd(present, payment);
    last = future;
  }
  // Read backwards, the cash flows make e^T the growth 1 + rate instead of its inverse. That
  // also serves when nothing flows at the start (a savings plan from 0), which read forwards
  // would leave no first flow to divide by.
  const bool reversed = first == 0.0L || CheckedMul(first, m) > 0.0L;
  if (reversed) std::swap(first, last);
  const bool negated = first > 0.0L;
  if (negated) {
    first = -first;
    m = -m;
    last = -last;
  }
  const long double n = periods;
  const long double n1 = CheckedSub(n, 1.0L);
  // Two sign changes (last < 0), none (m < 0), or every flow but one zero: no single rate.
  if (first == 0.0L || last < 0.0L || m < 0.0L || (last == 0.0L && (m == 0.0L || n1 == 0.0L))) {
    throw UntrappedFault(MessageKind::kInterestRateFault);
  }
  // Flows that already balance at T = 0 have rate 0, exactly rather than as rounding noise.
  const long double size = CheckedAdd(CheckedAdd(std::fabs(first), CheckedMul(m, n1)), last);
  const long double balance = CheckedAdd(CheckedAdd(first, CheckedMul(m, n1)), last);
  if (std::fabs(balance) <= CheckedMul(size, kBalancedAtZero)) return 0.0L;
  // The equation's value at T, first + m * D + last * e^(nT), is this balance plus terms that
  // vanish with T: for a small rate, the flows' near balance is what sets it, so it is kept
  // to every digit.
  // From the flows as given: first and last above may hold a rounded sum of two of them.
  CarefulSum careful_balance;
  careful_balance.Add(present);
  careful_balance.AddProduct(payment, n);
  careful_balance.Add(future);
  const long double exact_balance = negated ? -careful_balance.Value() : careful_balance.Value();

  long double t = 0.0L;
  for (int round = 0; round < kRateRounds; ++round) {
    // No shortcut for a huge e^(n * T): the perpetuity limit -m / first only holds where
    // e^(n * T) vanishes, and Newton copes with large finite values on its own.
    const long double x = math.Exp(CheckedMul(n, t));
    if (std::isinf(x)) throw UntrappedFault(MessageKind::kInterestRateFault);
    // D = v + ... + v^(n-1) and its derivative E; expm1 keeps their digits near T = 0, where
    // D tends to n - 1 (not n: the last payment is in last) and E to n(n - 1)/2.
    const long double y = math.Exp(t);
    const long double z = math.Expm1(t);
    long double d = n1;
    long double e = CheckedDiv(CheckedMul(n1, n), 2.0L);
    if (z != 0.0L) d = CheckedDiv(CheckedMul(math.Expm1(CheckedMul(n1, t)), y), z);
    if (std::fabs(CheckedMul(n, t)) < kSmallLogRate) {
      // E = sum of j * v^j to first order in T; the closed form below cancels here.
      e = CheckedMul(
          e,
          CheckedAdd(1.0L, CheckedDiv(CheckedMul(CheckedSub(CheckedMul(2.0L, n), 1.0L), t), 3.0L)));
    } else {
      e = CheckedDiv(CheckedSub(CheckedMul(n1, x), d), z);
    }
    const long double g = CheckedAdd(CheckedMul(m, d), CheckedMul(last, x));
    const long double slope =
        CheckedDiv(CheckedAdd(CheckedMul(m, e), CheckedMul(CheckedMul(n, last), x)), g);
    const long double step =
        CheckedDiv(LogOfBalance(n, t, z, g, {first, m, last, exact_balance}, math), slope);
    t = CheckedSub(t, step);
    if (std::fabs(step) <= std::fabs(t) * kRateTolerance) {
      if (!reversed) t = -t;
      return math.Expm1(t);
    }
  }
  throw UntrappedFault(MessageKind::kInterestRateFault);
}

}  // namespace

long double PeriodGrowth(long double rate, int32_t periods) {
  int64_t remaining = periods;
  const bool negative = remaining < 0;
  if (negative) remaining = -remaining;
  long double base = CheckedAdd(1.0L, rate);
  long double result = 1.0L;
  while (remaining > 0) {
    if ((remaining & 1) != 0) result = CheckedMul(result, base);
    remaining >>= 1;
    // Squaring only while bits remain keeps a needless last square from overflowing.
    if (remaining > 0) base = CheckedMul(base, base);
  }
  return negative ? CheckedDiv(1.0L, result) : result;
}

AnnuityFactors AnnuityFactor(long double rate, int32_t periods, PaymentTiming timing) {
  return AnnuityFactorWith(rate, periods, timing, LibmMath{});
}

long double FinancialSlndep(const FunctionArgs& args) {
  const int32_t life = Whole(args, 2);
  if (life < 1) throw UntrappedFault(MessageKind::kSlnDepreciationFault);
  return CheckedDiv(CheckedSub(Param(args, 0), Param(args, 1)), life);
}

long double FinancialDdbal(const FunctionArgs& args) {
  const long double cost = Param(args, 0);
  const long double salvage = Param(args, 1);
  const int32_t life = Whole(args, 2);
  const int32_t period = Whole(args, 3);
  if (period < 1 || period > life || life < 1 || cost <= salvage) return 0.0L;
  if (life <= 2) return period == 1 ? CheckedSub(cost, salvage) : 0.0L;
  const long double factor = CheckedDiv(2.0L, life);
  const long double book = CheckedMul(PeriodGrowth(-factor, period - 1), cost);
  long double result = CheckedMul(factor, book);
  const long double remaining = CheckedSub(book, salvage);
  if (result > remaining) result = remaining;
  return result < 0.0L ? 0.0L : result;
}

long double FinancialSyddep(const FunctionArgs& args) {
  const long double cost = Param(args, 0);
  const long double salvage = Param(args, 1);
  const int64_t life = Whole(args, 2);
  const int64_t period = Whole(args, 3);
  if (period < 1 || period > life || cost <= salvage) return 0.0L;
  // 64-bit integers: in 32 bits life * (life + 1) wraps above a life of 46340.
  const int64_t weight = 2 * (life - period + 1);
  const int64_t digits_sum = life * (life + 1);
  return CheckedDiv(CheckedMul(CheckedSub(cost, salvage), static_cast<long double>(weight)),
                    static_cast<long double>(digits_sum));
}

long double FinancialEfut(const FunctionArgs& args) {
  return SettleAmplified([&](auto math) {
    return FutureValue(Param(args, 0), Whole(args, 1), Param(args, 2), Param(args, 3),
                       PaymentTiming::kEndOfPeriod, math);
  });
}

long double FinancialSfut(const FunctionArgs& args) {
  return SettleAmplified([&](auto math) {
    return FutureValue(Param(args, 0), Whole(args, 1), Param(args, 2), Param(args, 3),
                       PaymentTiming::kStartOfPeriod, math);
  });
}

long double FinancialEirate(const FunctionArgs& args) {
  return SettleAmplified(
      [&](auto math) {
        return InterestRate(Whole(args, 0), Param(args, 1), Param(args, 2), Param(args, 3),
                            PaymentTiming::kEndOfPeriod, math);
      },
      kDecidingRateCalls);
}

long double FinancialSirate(const FunctionArgs& args) {
  return SettleAmplified(
      [&](auto math) {
        return InterestRate(Whole(args, 0), Param(args, 1), Param(args, 2), Param(args, 3),
                            PaymentTiming::kStartOfPeriod, math);
      },
      kDecidingRateCalls);
}

long double FinancialEpay(const FunctionArgs& args) {
  return SettleAmplified([&](auto math) {
    return Payment(Param(args, 0), Whole(args, 1), Param(args, 2), Param(args, 3),
                   PaymentTiming::kEndOfPeriod, math);
  });
}

long double FinancialSpay(const FunctionArgs& args) {
  return SettleAmplified([&](auto math) {
    return Payment(Param(args, 0), Whole(args, 1), Param(args, 2), Param(args, 3),
                   PaymentTiming::kStartOfPeriod, math);
  });
}

long double FinancialEper(const FunctionArgs& args) {
  return SettleAmplified([&](auto math) {
    return NumberOfPeriods(Param(args, 0), Param(args, 1), Param(args, 2), Param(args, 3),
                           PaymentTiming::kEndOfPeriod, math);
  });
}

long double FinancialSper(const FunctionArgs& args) {
  return SettleAmplified([&](auto math) {
    return NumberOfPeriods(Param(args, 0), Param(args, 1), Param(args, 2), Param(args, 3),
                           PaymentTiming::kStartOfPeriod, math);
  });
}

long double FinancialEpval(const FunctionArgs& args) {
  return SettleAmplified([&](auto math) {
    return PresentValue(Param(args, 0), Whole(args, 1), Param(args, 2), Param(args, 3),
                        PaymentTiming::kEndOfPeriod, math);
  });
}

long double FinancialSpval(const FunctionArgs& args) {
  return SettleAmplified([&](auto math) {
    return PresentValue(Param(args, 0), Whole(args, 1), Param(args, 2), Param(args, 3),
                        PaymentTiming::kStartOfPeriod, math);
  });
}

long double FinancialEipay(const FunctionArgs& args) {
  return SettleAmplified([&](auto math) {
    return PartsOfPayment(Param(args, 0), Whole(args, 1), Whole(args, 2), Param(args, 3),
                          Param(args, 4), PaymentTiming::kEndOfPeriod,
                          MessageKind::kInterestPaymentFault, math)
        .interest;
  });
}

long double FinancialSipay(const FunctionArgs& args) {
  return SettleAmplified([&](auto math) {
    return PartsOfPayment(Param(args, 0), Whole(args, 1), Whole(args, 2), Param(args, 3),
                          Param(args, 4), PaymentTiming::kStartOfPeriod,
                          MessageKind::kInterestPaymentFault, math)
        .interest;
  });
}

long double FinancialEppay(const FunctionArgs& args) {
  return SettleAmplified([&](auto math) {
    return PartsOfPayment(Param(args, 0), Whole(args, 1), Whole(args, 2), Param(args, 3),
                          Param(args, 4), PaymentTiming::kEndOfPeriod,
                          MessageKind::kPeriodPaymentFault, math)
        .principal;
  });
}

long double FinancialSppay(const FunctionArgs& args) {
  return SettleAmplified([&](auto math) {
    return PartsOfPayment(Param(args, 0), Whole(args, 1), Whole(args, 2), Param(args, 3),
                          Param(args, 4), PaymentTiming::kStartOfPeriod,
                          MessageKind::kPeriodPaymentFault, math)
        .principal;
  });
}

}  // namespace quorvex
