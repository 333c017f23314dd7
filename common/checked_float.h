#pragma once

#include <stdexcept>
#include <string>

#include "common/messages.h"

namespace quorvex {

// A fault that the engine does not trap: it ends the solve without a message in the answer
// and reaches the general error report with its text.
class UntrappedFault : public std::runtime_error {
 public:
  explicit UntrappedFault(MessageKind kind)
      : std::runtime_error(std::string(MessageTemplate(kind))), message_kind_(kind) {}
  MessageKind message_kind() const { return message_kind_; }

 private:
  MessageKind message_kind_;
};

enum class FloatFaultKind { kDivisionByZero, kInvalidOperation, kOverflow };

// A fault of the float arithmetic itself, with the standard texts of division by zero, invalid
// operation and overflow.
class FloatFault : public UntrappedFault {
 public:
  explicit FloatFault(FloatFaultKind kind);
  FloatFaultKind kind() const { return kind_; }

 private:
  FloatFaultKind kind_;
};

// Arithmetic that throws FloatFault instead of yielding a silent infinity or not-a-number:
// finite operands overflowing, x/0, 0/0, inf-inf, 0*inf. A not-a-number operand passes quietly.
long double CheckedAdd(long double a, long double b);
long double CheckedSub(long double a, long double b);
long double CheckedMul(long double a, long double b);
long double CheckedDiv(long double a, long double b);

}  // namespace quorvex
