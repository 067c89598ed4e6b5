/*
 * Fills numbered placeholders in a pattern with arguments, and turns floats into text and back
 * without using the locale. Format copies literal text, and for each placeholder parses its parts,
 * parses the format specifier, appends the argument and pads the result to the asked width.
 * Fixed-point and custom formats go through DecimalNumber, so scaling and rounding work on decimal
 * digits and not on binary values. A faulty pattern still gives text: the bad piece is kept as
 * written or the argument is written plainly, and the problems of one call are logged together as
 * one warning at its end.
 */
#include "engine/text/Format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/core/Debug.h"

namespace engine {

namespace {

// Cap at which a placeholder index stops growing, so a long run of digits cannot overflow and wrap
// round to a valid index.
constexpr std::size_t kIndexLimit = 1'000'000;
// Widths from here up make the placeholder malformed. The limit also keeps the digit-by-digit sum
// within an int.
constexpr int kWidthLimit = 1'000'000;
// The most integer digits plain output writes before it turns to exponent form, unless the number
// itself has more significant digits.
constexpr int kPlainFloatDigits = 7;
constexpr int kPlainDoubleDigits = 15;

// A number as decimal digits: value = 0.d1d2...dn * 10^scale, without leading or trailing
// zeros. No digits means zero, which is never negative.
struct DecimalNumber {
  bool negative = false;
  int count = 0;
  // Place of the decimal point relative to the first digit: 12.5 is digits 125 with scale 2, and
  // 0.05 is digit 5 with scale -1.
  int scale = 0;
  // Room for the 20 digits of the largest 64-bit integer and the 17 that a double needs at most.
  // There is no terminating null; count gives the length.
  char digits[24];
};

void Normalize(DecimalNumber& d) {
  int lead = 0;
  while (lead < d.count && d.digits[lead] == '0') ++lead;
  if (lead > 0) {
    std::memmove(d.digits, d.digits + lead, static_cast<std::size_t>(d.count - lead));
    d.count -= lead;
    // Each dropped leading zero moves the point: digits 05 at scale 1 and digit 5 at scale 0 are
    // both 0.5. Trailing zeros need no such change.
    d.scale -= lead;
  }
  while (d.count > 0 && d.digits[d.count - 1] == '0') --d.count;
  if (d.count == 0) {
    d.scale = 0;
    // A negative number that rounds to nothing loses its sign here, so -0.001 under F2 gives 0.00
    // and not -0.00.
    d.negative = false;
  }
}

DecimalNumber FromInteger(std::uint64_t magnitude, bool negative) {
  DecimalNumber d;
  d.negative = negative;
  auto r = std::to_chars(d.digits, d.digits + sizeof d.digits, magnitude);
  d.count = static_cast<int>(r.ptr - d.digits);
  // The point stands after the last digit: 1200 starts as four digits at scale 4, and Normalize
  // leaves 12 with the scale still 4.
  d.scale = d.count;
  Normalize(d);
  return d;
}

// Finite values only: the shortest digits that read back as the same value of T.
template <class T>
DecimalNumber FromFloating(T value) {
  char buffer[48];
  auto r = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
  const char* p = buffer;
  const char* end = r.ptr;
  DecimalNumber d;
  if (p < end && *p == '-') {
    d.negative = true;
    ++p;
  }
  // Collects the mantissa digits and skips the point, whose place follows from the exponent.
  for (; p < end && *p != 'e'; ++p)
    if (*p != '.' && d.count < static_cast<int>(sizeof d.digits)) d.digits[d.count++] = *p;
  int exponent = 0;
  if (p < end) {
    ++p;
    // from_chars does not accept a leading plus, which to_chars writes for exponents that are not
    // negative.
    if (p < end && *p == '+') ++p;
    std::from_chars(p, end, exponent);
  }
  // Scientific form has one digit before the point, DecimalNumber none: 1.25e+01 has exponent 1
  // and becomes digits 125 with scale 2.
  d.scale = exponent + 1;
  Normalize(d);
  return d;
}

// Rounds to `decimals` digits after the point, halves away from zero.
void RoundToDecimals(DecimalNumber& d, int decimals) {
  // Number of leading digits that survive. For 2.345 to two decimals it is 1 + 2 = 3, the next
  // digit is 5, and 234 is raised to 235, giving 2.35.
  int keep = d.scale + decimals;
  if (keep >= d.count) return;
  // The first digit lies at least one place beyond the first dropped position, so the value is
  // under half a unit and becomes zero.
  if (keep < 0) {
    d.count = 0;
    Normalize(d);
    return;
  }
  bool up = d.digits[keep] >= '5';
  d.count = keep;
  if (up) {
    int i = d.count - 1;
    while (i >= 0 && d.digits[i] == '9') d.digits[i--] = '0';
    // All kept digits were nines, or none were kept, so the carry makes a new leading 1: 0.999 to
    // two decimals becomes digit 1 at scale 1, which is 1.00.
    if (i < 0) {
      d.digits[0] = '1';
      d.count = 1;
      ++d.scale;
    } else {
      ++d.digits[i];
    }
  }
  Normalize(d);
}

// Writes a number already rounded to its most decimals: at least `minInt` integer digits and
// at least `minDec` decimals (more only where rounding left significant digits).
void WriteFixed(std::string& out, const DecimalNumber& d, int minInt, int minDec, bool grouping) {
  if (d.negative) out += '-';
  // With minInt 0 a value below one has no integer digits at all, so 0.5 under "#.##" is written
  // as ".5".
  int intDigits = std::max(d.scale, 0);
  int intLen = std::max(intDigits, minInt);
  int pad = intLen - intDigits;
  for (int i = 0; i < intLen; ++i) {
    // A comma goes wherever a multiple of three digits remains: 1234567 gets one before the 2 and
    // one before the 5. Padding zeros count as digits here.
    if (grouping && i > 0 && (intLen - i) % 3 == 0) out += ',';
    int pos = i - pad;
    out += (pos >= 0 && pos < d.count) ? d.digits[pos] : '0';
  }
  int significantDecimals = std::max(d.count - d.scale, 0);
  int decimals = std::max(significantDecimals, minDec);
  if (decimals == 0) return;
  out += '.';
  for (int j = 0; j < decimals; ++j) {
    // Negative for the zeros between the point and the first digit: 0.05 has scale -1, so the
    // first decimal is a filled-in 0 and the second is the 5.
    int pos = d.scale + j;
    out += (pos >= 0 && pos < d.count) ? d.digits[pos] : '0';
  }
}

void WriteNonFinite(std::string& out, double value) {
  // NaN is tested first because it compares false with everything and would otherwise be written
  // as Infinity.
  if (std::isnan(value))
    out += "NaN";
  else
    out += value < 0 ? "-Infinity" : "Infinity";
}

void WriteFloatPlain(std::string& out, const DecimalNumber& d, int typeDigits) {
  if (d.count == 0) {
    out += '0';
    return;
  }
  // The limits show in floats: 1234567 has scale 7 and stays plain, while 10000000 has scale 8 and
  // becomes 1E+07. At the small end 0.0001 stays plain and 0.00001 becomes 1E-05.
  bool scientific = d.scale > std::max(d.count, typeDigits) || d.scale < -3;
  if (!scientific) {
    WriteFixed(out, d, 1, 0, false);
    return;
  }
  if (d.negative) out += '-';
  out += d.digits[0];
  if (d.count > 1) {
    out += '.';
    out.append(d.digits + 1, static_cast<std::size_t>(d.count - 1));
  }
  int exponent = d.scale - 1;
  out += 'E';
  out += exponent < 0 ? '-' : '+';
  int magnitude = exponent < 0 ? -exponent : exponent;
  // The exponent gets at least two digits.
  if (magnitude < 10) out += '0';
  char buffer[8];
  auto r = std::to_chars(buffer, buffer + sizeof buffer, magnitude);
  out.append(buffer, r.ptr);
}

std::uint64_t Magnitude(std::int64_t v) {
  // Negates in unsigned arithmetic, because the smallest 64-bit integer has no positive
  // counterpart and negating it as signed would overflow.
  return v < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
}

// Pads with zeros up to minDigits; a negative minDigits, such as a precision that was not given,
// means no padding. to_chars writes lower-case hex digits, so `upper` converts them afterwards.
void WriteUnsigned(std::string& out, std::uint64_t v, int base = 10, int minDigits = 0, bool upper = false) {
  char buffer[24];
  auto r = std::to_chars(buffer, buffer + sizeof buffer, v, base);
  int length = static_cast<int>(r.ptr - buffer);
  if (minDigits > length) out.append(static_cast<std::size_t>(minDigits - length), '0');
  if (upper)
    for (char* c = buffer; c < r.ptr; ++c)
      if (*c >= 'a' && *c <= 'f') *c = static_cast<char>(*c - 'a' + 'A');
  out.append(buffer, r.ptr);
}

void AppendPlain(std::string& out, const FormatArg& arg) {
  switch (arg.GetKind()) {
    case FormatArg::Kind::Bool: out += arg.GetBool() ? "True" : "False"; return;
    case FormatArg::Kind::Int32:
    case FormatArg::Kind::Int64:
      if (arg.GetInt() < 0) out += '-';
      WriteUnsigned(out, Magnitude(arg.GetInt()));
      return;
    case FormatArg::Kind::UInt32:
    case FormatArg::Kind::UInt64: WriteUnsigned(out, arg.GetUInt()); return;
    // Floats and doubles are each converted in their own type, since the shortest digits depend on
    // it: 0.1f gives 0.1, but widened to a double it would give 0.10000000149011612.
    case FormatArg::Kind::Float:
      if (!std::isfinite(arg.GetFloat()))
        WriteNonFinite(out, arg.GetFloat());
      else
        WriteFloatPlain(out, FromFloating(arg.GetFloat()), kPlainFloatDigits);
      return;
    case FormatArg::Kind::Double:
      if (!std::isfinite(arg.GetDouble()))
        WriteNonFinite(out, arg.GetDouble());
      else
        WriteFloatPlain(out, FromFloating(arg.GetDouble()), kPlainDoubleDigits);
      return;
    case FormatArg::Kind::Text:
    case FormatArg::Kind::Preformatted: out += arg.GetText(); return;
  }
}

// ---- format specifiers -------------------------------------------------------------------

enum class SpecKind { Plain, Standard, Custom, Unknown };

struct FormatSpec {
  SpecKind kind = SpecKind::Plain;
  char letter = 0;     // Standard: upper-case letter
  bool lower = false;  // Standard: written in lower case (x)
  int precision = -1;  // Standard: -1 when not given
  // Custom
  int minInt = 0;
  // Decimals up to the last '0' of the pattern are always written; those after it, up to maxDec,
  // appear when they hold significant digits.
  int minDec = 0;
  int maxDec = 0;
  int thousandsScale = 0;  // divide by 1000 this many times
  bool grouping = false;
};

// Reads a picture of '0' and '#'. "#,##0.0#" gives minInt 1, grouping, minDec 1 and maxDec 2, so
// 1234.5 becomes 1,234.5. The kind stays Unknown until the end, so each early return rejects the
// format.
FormatSpec ParseCustom(std::string_view f) {
  FormatSpec spec;
  spec.kind = SpecKind::Unknown;
  std::size_t point = f.find('.');
  std::string_view intPart = f.substr(0, point);
  std::string_view decPart = point == std::string_view::npos ? std::string_view{} : f.substr(point + 1);
  bool anyPlaceholder = false;
  bool sawZero = false;
  int pendingCommas = 0;
  for (char c : intPart) {
    if (c == '0' || c == '#') {
      // A comma between two placeholders turns on grouping; one before the first placeholder has
      // no effect.
      if (pendingCommas > 0 && anyPlaceholder) spec.grouping = true;
      pendingCommas = 0;
      anyPlaceholder = true;
      if (c == '0') sawZero = true;
      // From the first '0' on, later '#' marks also force a digit, so "0##" asks for three.
      if (sawZero) ++spec.minInt;
    } else if (c == ',') {
      ++pendingCommas;
    } else {
      return spec;
    }
  }
  // Commas still pending here stood after the last integer placeholder, and each divides by 1000:
  // "0,," writes 1234567 as 1.
  if (anyPlaceholder) spec.thousandsScale = pendingCommas;
  int index = 0;
  for (char c : decPart) {
    if (c == '0' || c == '#') {
      ++index;
      anyPlaceholder = true;
      // Remembers the position of the last '0', so "0.#0" forces two decimals. Further commas and
      // points in this part are skipped.
      if (c == '0') spec.minDec = index;
    } else if (c != ',' && c != '.') {
      return spec;
    }
  }
  spec.maxDec = index;
  if (anyPlaceholder) spec.kind = SpecKind::Custom;
  return spec;
}

// An empty specifier means plain output, a leading letter a standard format, and anything else is
// tried as a custom picture.
FormatSpec ParseSpec(std::string_view f) {
  FormatSpec spec;
  if (f.empty()) return spec;
  char first = f[0];
  bool letter = (first >= 'A' && first <= 'Z') || (first >= 'a' && first <= 'z');
  if (!letter) return ParseCustom(f);
  spec.kind = SpecKind::Unknown;
  std::string_view rest = f.substr(1);
  // At most two digits may follow the letter, so precision stays within 0 to 99.
  if (rest.size() > 2 || !std::all_of(rest.begin(), rest.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return spec;
  char upper = first >= 'a' ? static_cast<char>(first - 'a' + 'A') : first;
  if (std::string_view("DXNFPGR").find(upper) == std::string_view::npos) return spec;
  // G and R write the shortest form and take no precision, so "G3" is an unknown format.
  if ((upper == 'G' || upper == 'R') && !rest.empty()) return spec;
  spec.kind = SpecKind::Standard;
  spec.letter = upper;
  spec.lower = first != upper;
  if (!rest.empty()) {
    // Has to leave -1, the mark for a missing precision, before digits are added.
    spec.precision = 0;
    for (char c : rest) spec.precision = spec.precision * 10 + (c - '0');
  }
  return spec;
}

// Floating values must be finite. Kinds that are not numbers give zero, but AppendFormatted turns
// them away before calling this.
DecimalNumber ToDecimal(const FormatArg& arg) {
  switch (arg.GetKind()) {
    case FormatArg::Kind::Int32:
    case FormatArg::Kind::Int64: return FromInteger(Magnitude(arg.GetInt()), arg.GetInt() < 0);
    case FormatArg::Kind::UInt32:
    case FormatArg::Kind::UInt64: return FromInteger(arg.GetUInt(), false);
    case FormatArg::Kind::Float: return FromFloating(arg.GetFloat());
    case FormatArg::Kind::Double: return FromFloating(arg.GetDouble());
    default: return DecimalNumber{};
  }
}

void ScaleByPowerOfTen(DecimalNumber& d, int power) {
  // Zero must keep scale 0: a shifted scale would make WriteFixed write extra zeros, such as 00.00
  // % for a zero percentage.
  if (d.count > 0) d.scale += power;
}

// Writes `arg` under `spec`; false (writing nothing) when the format does not apply.
bool AppendFormatted(std::string& out, const FormatArg& arg, const FormatSpec& spec) {
  if (spec.kind == SpecKind::Plain) {
    AppendPlain(out, arg);
    return true;
  }
  if (spec.kind == SpecKind::Unknown || !(arg.IsInteger() || arg.IsFloating())) return false;
  if (arg.IsFloating()) {
    double v = arg.GetKind() == FormatArg::Kind::Float ? arg.GetFloat() : arg.GetDouble();
    bool integerOnly = spec.kind == SpecKind::Standard && (spec.letter == 'D' || spec.letter == 'X');
    // Refused before the non-finite test, so a NaN under D also counts as a format that does not
    // apply.
    if (integerOnly) return false;
    if (!std::isfinite(v)) {
      WriteNonFinite(out, v);
      return true;
    }
  }
  if (spec.kind == SpecKind::Custom) {
    DecimalNumber d = ToDecimal(arg);
    // Moving the point is exact, where dividing a binary value could change its digits. It must
    // come before rounding, which counts decimals of the scaled value.
    ScaleByPowerOfTen(d, -3 * spec.thousandsScale);
    RoundToDecimals(d, spec.maxDec);
    WriteFixed(out, d, spec.minInt, spec.minDec, spec.grouping);
    return true;
  }
  switch (spec.letter) {
    case 'D': {
      bool negative = arg.IsSigned() && arg.GetInt() < 0;
      if (negative) out += '-';
      // Precision is the least number of digits and leaves out the sign: -5 under D3 gives -005.
      WriteUnsigned(out, arg.IsSigned() ? Magnitude(arg.GetInt()) : arg.GetUInt(), 10, spec.precision);
      return true;
    }
    case 'X': {
      std::uint64_t bits = arg.GetUInt();
      // Cuts a negative 32-bit value to its own width, so -1 gives FFFFFFFF; sign-extended to 64
      // bits it would give sixteen F's.
      if (arg.GetKind() == FormatArg::Kind::Int32) bits = static_cast<std::uint32_t>(arg.GetInt());
      if (arg.GetKind() == FormatArg::Kind::Int64) bits = static_cast<std::uint64_t>(arg.GetInt());
      WriteUnsigned(out, bits, 16, spec.precision, !spec.lower);
      return true;
    }
    case 'N':
    case 'F':
    case 'P': {
      int decimals = spec.precision < 0 ? 2 : spec.precision;
      DecimalNumber d = ToDecimal(arg);
      // Percent shifts the point two places before rounding: 0.1234 becomes 12.34 %.
      if (spec.letter == 'P') ScaleByPowerOfTen(d, 2);
      RoundToDecimals(d, decimals);
      WriteFixed(out, d, 1, decimals, spec.letter != 'F');
      if (spec.letter == 'P') out += " %";
      return true;
    }
    case 'G': AppendPlain(out, arg); return true;
    case 'R':
      if (!arg.IsFloating()) return false;
      AppendPlain(out, arg);
      return true;
    default: return false;
  }
}

const char* KindName(const FormatArg& arg) {
  if (arg.GetKind() == FormatArg::Kind::Bool) return "a bool";
  if (arg.IsInteger()) return "an integer";
  if (arg.IsFloating()) return "a floating-point number";
  return "a text";
}

// ---- the pattern ---------------------------------------------------------------------------

struct Placeholder {
  std::size_t index = 0;
  // Least width in code points; 0 means no padding.
  int width = 0;
  bool leftAlign = false;
  // A view into the pattern, so it is valid only as long as the pattern's text is.
  std::string_view format;
  std::size_t end = 0;  // one past the closing brace
};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// `at` is on an opening brace that does not start "{{".
bool ParsePlaceholder(std::string_view pattern, std::size_t at, Placeholder& item) {
  std::size_t n = pattern.size();
  std::size_t p = at + 1;
  // The index must follow the brace directly, so "{ 0}" is malformed although spaces after the
  // index are accepted.
  if (p >= n || !IsDigit(pattern[p])) return false;
  for (; p < n && IsDigit(pattern[p]); ++p)
    item.index = std::min(item.index * 10 + static_cast<std::size_t>(pattern[p] - '0'), kIndexLimit);
  while (p < n && pattern[p] == ' ') ++p;
  if (p < n && pattern[p] == ',') {
    ++p;
    while (p < n && pattern[p] == ' ') ++p;
    if (p < n && pattern[p] == '-') {
      item.leftAlign = true;
      ++p;
    }
    if (p >= n || !IsDigit(pattern[p])) return false;
    for (; p < n && IsDigit(pattern[p]); ++p) {
      item.width = item.width * 10 + (pattern[p] - '0');
      if (item.width >= kWidthLimit) return false;
    }
    while (p < n && pattern[p] == ' ') ++p;
  }
  if (p < n && pattern[p] == ':') {
    std::size_t start = ++p;
    while (p < n && pattern[p] != '}') {
      // An opening brace ends the attempt, so a format cannot contain braces, not even doubled
      // ones.
      if (pattern[p] == '{') return false;
      ++p;
    }
    if (p >= n) return false;
    item.format = pattern.substr(start, p - start);
  } else if (p >= n || pattern[p] != '}') {
    return false;
  }
  item.end = p + 1;
  return true;
}

std::size_t CodePoints(std::string_view text) {
  std::size_t count = 0;
  // Skips UTF-8 continuation bytes (binary 10xxxxxx), so a two-byte letter such as é counts once.
  for (char c : text)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
  return count;
}

// Pads the text from `start` to the end of `out`, so it must run right after the argument is
// appended. Text longer than the width is kept whole.
void Align(std::string& out, std::size_t start, const Placeholder& item) {
  if (item.width == 0) return;
  std::size_t length = CodePoints(std::string_view(out).substr(start));
  std::size_t width = static_cast<std::size_t>(item.width);
  if (length >= width) return;
  if (item.leftAlign)
    out.append(width - length, ' ');
  else
    out.insert(start, width - length, ' ');
}

// Collects what was wrong with one call; allocates only when something was.
class Problems {
 public:
  void Add(std::string_view what, std::string_view quoted = {}, std::string_view tail = {}) {
    if (!_text.empty()) _text += "; ";
    _text += what;
    if (!quoted.empty()) {
      _text += " \"";
      _text += quoted;
      _text += '"';
    }
    _text += tail;
  }
  void Report(std::string_view pattern) const {
    if (_text.empty()) return;
    std::string message = "Format pattern \"";
    message += pattern;
    message += "\": ";
    message += _text;
    Debug::LogWarning(message);
  }

 private:
  std::string _text;
};

// The decimal exponent of the first significant digit of a decimal number text, enough to
// tell an underflow from an overflow.
long long DecimalExponent(std::string_view t) {
  std::size_t p = 0;
  if (p < t.size() && t[p] == '-') ++p;
  long long integerDigits = 0;
  long long leadingZeros = 0;
  bool significant = false;
  for (; p < t.size() && IsDigit(t[p]); ++p) {
    if (t[p] != '0') significant = true;
    if (significant) ++integerDigits;
  }
  if (p < t.size() && t[p] == '.')
    for (++p; p < t.size() && IsDigit(t[p]) && !significant; ++p) {
      if (t[p] == '0')
        ++leadingZeros;
      else
        significant = true;
    }
  while (p < t.size() && IsDigit(t[p])) ++p;
  long long exponent = 0;
  if (p < t.size() && (t[p] == 'e' || t[p] == 'E')) {
    ++p;
    bool negative = p < t.size() && t[p] == '-';
    if (p < t.size() && (t[p] == '-' || t[p] == '+')) ++p;
    auto r = std::from_chars(t.data() + p, t.data() + t.size(), exponent);
    if (r.ec == std::errc::result_out_of_range) exponent = 1'000'000'000;
    if (negative) exponent = -exponent;
  }
  return (integerDigits > 0 ? integerDigits : -leadingZeros) + exponent;
}

}  // namespace

std::string Format(std::string_view pattern, std::span<const FormatArg> args) {
  std::string out;
  out.reserve(pattern.size() + args.size() * 8);
  Problems problems;
  std::size_t n = pattern.size();
  std::size_t i = 0;
  while (i < n) {
    std::size_t brace = pattern.find_first_of("{}", i);
    if (brace == std::string_view::npos) {
      out.append(pattern.substr(i));
      break;
    }
    out.append(pattern.substr(i, brace - i));
    i = brace;
    char c = pattern[i];
    // A doubled brace of either kind stands for one literal brace, and is tested before anything
    // else so that "{{0}}" gives {0} and fills nothing.
    if (i + 1 < n && pattern[i + 1] == c) {
      out += c;
      i += 2;
      continue;
    }
    if (c == '}') {
      out += '}';
      problems.Add("stray", "}");
      ++i;
      continue;
    }
    Placeholder item;
    if (!ParsePlaceholder(pattern, i, item)) {
      // Keep "{...}" whole when it closes before any other brace, else just the '{'.
      std::size_t close = pattern.find_first_of("{}", i + 1);
      // "{name}" is copied whole, but in "{a {0}" just the first brace is copied, so the later {0}
      // is still filled.
      std::size_t end = (close != std::string_view::npos && pattern[close] == '}') ? close + 1 : i + 1;
      // With no closing brace to end the quote, the warning shows at most 24 bytes of the pattern.
      std::size_t shown = (close != std::string_view::npos && pattern[close] == '}') ? end : std::min(n, i + 24);
      out.append(pattern.substr(i, end - i));
      problems.Add("malformed placeholder", pattern.substr(i, shown - i));
      i = end;
      continue;
    }
    std::string_view written = pattern.substr(i, item.end - i);
    i = item.end;
    // The placeholder stays visible in the result, and the warning tells how many arguments were
    // given.
    if (item.index >= args.size()) {
      out.append(written);
      char count[24];
      auto r = std::to_chars(count, count + sizeof count, args.size());
      std::string tail = " (";
      tail.append(count, r.ptr);
      tail += " given)";
      problems.Add("no argument for", written, tail);
      continue;
    }
    const FormatArg& arg = args[item.index];
    // Marks where this argument's text begins, which Align needs to measure and pad it apart from
    // the text before it.
    std::size_t start = out.size();
    FormatSpec spec = ParseSpec(item.format);
    // AppendFormatted writes nothing when it returns false, so the plain form can follow without
    // removing anything. Width still applies to it.
    if (!AppendFormatted(out, arg, spec)) {
      AppendPlain(out, arg);
      if (spec.kind == SpecKind::Unknown)
        problems.Add("unknown format", item.format);
      else
        problems.Add("format", item.format, std::string(" does not apply to ") + KindName(arg));
    }
    Align(out, start, item);
  }
  problems.Report(pattern);
  return out;
}

std::string ToText(const FormatArg& arg) {
  std::string out;
  AppendPlain(out, arg);
  return out;
}

std::string FormatFloatInvariant(float value) {
  // Stored text keeps the sign of zero so it reads back bit for bit.
  if (value == 0.0f && std::signbit(value)) return "-0";
  return ToText(FormatArg(value));
}

// Accepts surrounding ASCII white space and one leading sign, and needs the whole rest to be a
// number. `value` is written on success alone, so a caller's default survives a failure.
bool ParseFloatInvariant(std::string_view text, float& value) {
  auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
  while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    // With the plus removed, from_chars would take a following minus, and "+-1" would read as -1.
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) return false;
  }
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  float parsed = 0.0f;
  auto r = std::from_chars(text.data(), end, parsed);
  // Trailing characters refuse the text, so "1.5x" does not read as 1.5.
  if (r.ptr != end) return false;
  if (r.ec == std::errc::result_out_of_range) {
    // Too small for a float reads as zero; too large is refused.
    if (DecimalExponent(text) >= 0) return false;
    parsed = text.front() == '-' ? -0.0f : 0.0f;
  } else if (r.ec != std::errc{}) {
    return false;
  }
  value = parsed;
  return true;
}

}  // namespace engine
