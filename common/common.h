// common: the number text shared by every layer (reading numbers written with the decimal
// comma, FormatGeneral, FormatPattern), checked float arithmetic with its FloatFault,
// one UTF-8 decoder, Windows-1252 <-> UTF-8 and the typographic input normaliser that runs on
// UTF-8 before it, line reading (whole, or bounded by what is kept) and writing, and the catalogue
// of every message the program shows (MessageKind, its text and severity). Plain C++, no state.
#pragma once

#include "common/checked_float.h"
#include "common/cp1252.h"
#include "common/format_pattern.h"
#include "common/line_file.h"
#include "common/messages.h"
#include "common/number_text.h"
#include "common/typographic_input.h"
#include "common/utf8.h"
