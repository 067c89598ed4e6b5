#pragma once
// Composite formatting of the game's texts: a pattern such as "{0:D2}:{1:D2}:{2:D2}" or
// "{1}_skill_{0}" filled with a list of values. Culture is invariant everywhere ("." as
// decimal point, "," between thousands), so stored text always reads back.
//
// Pattern syntax: {index[,alignment][:format]}; "{{" and "}}" are literal braces.
// - Spaces may follow the index and surround the alignment: "{0 , -5 :D2}".
// - Alignment pads with spaces to that many characters (UTF-8 code points): a positive
//   width pads on the left (right-aligns), a negative one pads on the right.
//
// Formats (n is 0..99):
//   D, Dn    integers; at least n digits, zero-padded, sign first: -5 "D2" -> "-05"
//   X, x     integers in hex (negatives as the two's complement of their width)
//   N, Nn    number with "," between thousands and n decimals (default 2)
//   F, Fn    fixed, n decimals (default 2)
//   P, Pn    value * 100 with n decimals (default 2) and " %": 0.125 -> "12.50 %"
//   G, R     the plain text of a number
//   custom   made of 0 # . , : "0.0", "00", "#.##", "#,##0.00". '0' is a required digit,
//            '#' an optional one; ',' between digits groups thousands, ',' right before
//            the point (or the end) divides by 1000.
// All rounding halves away from zero, on the decimal digits of the value's plain text: a
// float is rounded from its shortest round-trip digits, so what the player would read under
// {0} is what gets rounded (3.25 "F1" -> "3.3", 0.45f "0.0" -> "0.5"). A result whose digits
// are all zero carries no minus sign.
//
// Plain {n} texts: bool "True"/"False"; integers in decimal; float and double as their
// shortest round-trip digits, in fixed notation unless the decimal exponent is below -4 or
// beyond the type's digits (7 for float, 15 for double, or the digit count if larger), then
// "1E-05" / "1E+15"; NaN "NaN", infinities "Infinity" / "-Infinity"; text as is.
//
// Never throws. Every problem keeps the best text and the call logs ONE warning naming the
// pattern and what was wrong:
// - a malformed placeholder (bad index, bad alignment, unclosed) and a stray '}' stay as
//   literal text;
// - a placeholder whose index has no argument stays as written: "{0}/{1}" with 3 -> "3/{1}";
// - a format that does not apply to the value (D on a float, anything on a bool or text, an
//   unknown format) gives the value's plain text.
// Cost: one reserve of the output string; numbers are written with std::to_chars from stack
// buffers; the warning text is built only when something was wrong.

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

// Text for values that turn themselves into text (enumerations by name, dates): the caller
// supplies the text and the formatter writes it as is.
struct PreformattedText {
  std::string text;
};

// One value of a Format call. Text from a const char*, a string_view or a std::string lvalue
// is borrowed, so a FormatArg must not outlive what it was made from (a Format call's
// arguments always live until the call returns); a std::string rvalue, a char and a
// PreformattedText are owned.
class FormatArg {
 public:
  enum class Kind : std::uint8_t { Bool, Int32, Int64, UInt32, UInt64, Float, Double, Text, Preformatted };

  FormatArg(bool value) : _kind(Kind::Bool) { _number.b = value; }
  template <class T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char> &&
             !std::is_same_v<T, wchar_t> && !std::is_same_v<T, char8_t> && !std::is_same_v<T, char16_t> &&
             !std::is_same_v<T, char32_t>)
  FormatArg(T value) {
    if constexpr (std::is_signed_v<T>) {
      _kind = sizeof(T) <= 4 ? Kind::Int32 : Kind::Int64;
      _number.i = static_cast<std::int64_t>(value);
    } else {
      _kind = sizeof(T) <= 4 ? Kind::UInt32 : Kind::UInt64;
      _number.u = static_cast<std::uint64_t>(value);
    }
  }
  FormatArg(float value) : _kind(Kind::Float) { _number.f = value; }
  FormatArg(double value) : _kind(Kind::Double) { _number.d = value; }
  FormatArg(char value) : _kind(Kind::Text), _ownsText(true), _owned(1, value) {}
  FormatArg(const char* text) : _kind(Kind::Text), _text(text ? text : "") {}
  FormatArg(char* text) : FormatArg(static_cast<const char*>(text)) {}
  FormatArg(std::string_view text) : _kind(Kind::Text), _text(text) {}
  FormatArg(const std::string& text) : _kind(Kind::Text), _text(text) {}
  FormatArg(std::string&& text) : _kind(Kind::Text), _ownsText(true), _owned(std::move(text)) {}
  FormatArg(PreformattedText text) : _kind(Kind::Preformatted), _ownsText(true), _owned(std::move(text.text)) {}

  // Enumerations must be passed by name (PreformattedText), and other pointers would
  // silently read as a bool: both are refused at compile time.
  template <class T>
    requires std::is_enum_v<T>
  FormatArg(T) = delete;
  template <class T>
  FormatArg(T*) = delete;

  Kind GetKind() const { return _kind; }
  bool IsInteger() const { return _kind >= Kind::Int32 && _kind <= Kind::UInt64; }
  bool IsSigned() const { return _kind == Kind::Int32 || _kind == Kind::Int64; }
  bool IsFloating() const { return _kind == Kind::Float || _kind == Kind::Double; }
  bool IsText() const { return _kind == Kind::Text || _kind == Kind::Preformatted; }

  bool GetBool() const { return _number.b; }
  std::int64_t GetInt() const { return _number.i; }     // Int32, Int64
  std::uint64_t GetUInt() const { return _number.u; }   // UInt32, UInt64
  float GetFloat() const { return _number.f; }          // Float
  double GetDouble() const { return _number.d; }        // Double
  std::string_view GetText() const { return _ownsText ? std::string_view(_owned) : _text; }

 private:
  Kind _kind = Kind::Text;
  bool _ownsText = false;
  union {
    bool b;
    std::int64_t i;
    std::uint64_t u;
    float f;
    double d;
  } _number{};
  std::string_view _text;
  std::string _owned;
};

// Fills `pattern` with `args` (see the rules above).
std::string Format(std::string_view pattern, std::span<const FormatArg> args);
inline std::string Format(std::string_view pattern, std::initializer_list<FormatArg> args) {
  return Format(pattern, std::span<const FormatArg>(args.begin(), args.size()));
}
// Format(pattern, a, b, c...)
template <class... Args>
  requires(std::is_constructible_v<FormatArg, const Args&> && ...)
std::string Format(std::string_view pattern, const Args&... args) {
  return Format(pattern, {FormatArg(args)...});
}

// The plain {n} text of a value.
std::string ToText(const FormatArg& arg);

// Shortest round-trip text of a float, invariant ("0.1", "1", "1E-05"), the plain {n} text
// except that negative zero stays "-0"; ParseFloatInvariant reads it back bit for bit.
std::string FormatFloatInvariant(float value);
// Reads an invariant float ("." decimal point, optional exponent, optional sign, surrounding
// spaces allowed; also "NaN", "Infinity"). False for anything else or a value beyond the
// float range, and `value` is left unchanged; a value too small for a float reads as zero.
bool ParseFloatInvariant(std::string_view text, float& value);

}  // namespace engine
