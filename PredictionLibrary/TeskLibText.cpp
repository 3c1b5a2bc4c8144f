/*
 * Finds fixed labels in a 1024-character header, turns text into a complex number, turns numbers
 * into character bytes and compares rows. Number parsing has two stages: a Scanner splits the text
 * into at most two Terms, reducing each ordinary number to a plain decimal string, and termValue
 * converts the Terms only once the whole text has been scanned. No state is kept between calls,
 * and text that does not parse is reported through the returned value, NaN + 0i.
 */
#include "PredictionLibrary/TeskLibText.h"

#include "PredictionLibrary/TeskLibArrays.h"
#include "PredictionLibrary/TeskLibNonFinite.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <string>

namespace {

// The window moves one character at a time and must fit wholly inside the 1024 characters, so hits
// cannot overflow. Raw bytes are compared, which means a zero byte in the header does not end the
// search.
void findPattern(const char_T header[1024], const char *pattern, emxArray_real_T *positions)
{
  const int32_T m = static_cast<int32_T>(std::strlen(pattern));
  int32_T hits[1024];
  int32_T count = 0;
  for (int32_T i = 0; i + m <= 1024; ++i) {
    if (std::memcmp(header + i, pattern, static_cast<std::size_t>(m)) == 0)
      hits[count++] = i + 1;
  }
  // The old element count has to be read before size is overwritten, because the growth call below
  // needs it. Without a match a two-dimensional result ends up 1 x 0.
  const int32_T old = emxNumel(positions->size, positions->dimensionCount);
  if (positions->dimensionCount >= 2) {
    positions->size[0] = 1;
    positions->size[1] = count;
  } else {
    positions->size[0] = count;
  }
  emxEnsureCapacity_real_T(positions, old);
  for (int32_T k = 0; k < count; ++k)
    positions->data[k] = hits[k];
}

bool isWhite(char c)
{
  // Bytes above 127 are classed by their low seven bits, so 160 becomes 32 and counts as white.
  // Zero bytes count too, which lets padding around a number be skipped.
  const int v = static_cast<unsigned char>(c) & 0x7F;
  return v == 0 || (v >= 9 && v <= 13) || (v >= 28 && v <= 32);
}

// When special is set the number is in specialValue and text stays empty; otherwise text holds
// what termValue converts.
struct Term {
  bool imag = false;
  bool special = false;
  double specialValue = 0.0;
  std::string text; // sign, digits, point and exponent for the decimal scan
};

// The cursor k_ moves forward except where a look-ahead finds nothing and restores it. After a
// false return it is left wherever scanning stopped, so the scan cannot be resumed.
class Scanner
{
public:
  Scanner(const char_T *s, int32_T n) : s_(s), n_(n) {}

  bool atEnd() const { return k_ >= n_; }
  void skipWhite()
  {
    while (k_ < n_ && isWhite(s_[k_]))
      ++k_;
  }

  bool readTerm(Term &t)
  {
    bool negative = false;
    // Signs and whitespace may be mixed and each minus flips the sign, so "- -3" reads as 3. Only
    // a minus reaches the text, since from_chars refuses a leading plus.
    while (k_ < n_ && (isWhite(s_[k_]) || s_[k_] == '+' || s_[k_] == '-')) {
      if (s_[k_] == '-')
        negative = !negative;
      ++k_;
    }
    if (k_ >= n_)
      return false;
    const char c = s_[k_];
    // An i followed by n may begin "inf", so it is left to matchWord. Any other leading i is the
    // imaginary unit, as in "i" or "i*3".
    const bool unitI = c == 'i' && !(k_ + 1 < n_ && (s_[k_ + 1] == 'n' || s_[k_ + 1] == 'N'));
    if (unitI || c == 'j') {
      ++k_;
      t.imag = true;
      const int32_T save = k_;
      skipWhite();
      if (k_ < n_ && s_[k_] == '*') {
        ++k_;
        skipWhite();
        std::string digits;
        if (!readDecimal(digits))
          return false;
        t.text = (negative ? "-" : "") + digits;
      } else {
        k_ = save;
        t.text = negative ? "-1" : "1";
      }
      return true;
    }
    // The bound is tested first because matchWord reads three characters without checking the
    // length.
    if (k_ + 3 <= n_ && matchWord("inf")) {
      k_ += 3;
      t.special = true;
      t.specialValue = negative ? rtMinusInf : rtInf;
    } else if (k_ + 3 <= n_ && matchWord("nan")) {
      k_ += 3;
      t.special = true;
      t.specialValue = rtNaN;
    } else {
      std::string digits;
      if (!readDecimal(digits))
        return false;
      t.text = (negative ? "-" : "") + digits;
    }
    // Optional imaginary marker: whitespace, an optional '*' and whitespace, then i or j.
    const int32_T save = k_;
    skipWhite();
    bool star = false;
    if (k_ < n_ && s_[k_] == '*') {
      star = true;
      ++k_;
      skipWhite();
    }
    if (k_ < n_ && (s_[k_] == 'i' || s_[k_] == 'j')) {
      ++k_;
      t.imag = true;
    } else if (star) {
      // A star commits the term to being imaginary: "3*" fails, while "3 +" merely rewinds to just
      // after the 3.
      return false;
    } else {
      k_ = save;
    }
    return true;
  }

private:
  bool matchWord(const char *w) const
  {
    for (int i = 0; i < 3; ++i) {
      char c = s_[k_ + i];
      if (c >= 'A' && c <= 'Z')
        c = static_cast<char>(c - 'A' + 'a');
      if (c != w[i])
        return false;
    }
    return true;
  }

  // Digits with at most one point (commas among them ignored), then an optional exponent.
  bool readDecimal(std::string &out)
  {
    bool point = false;
    int digits = 0;
    while (k_ < n_) {
      const char c = s_[k_];
      if (c >= '0' && c <= '9') {
        out += c;
        ++digits;
      } else if (c == ',') {
        // thousands separator: ignored
      } else if (c == '.') {
        if (point)
          return false;
        point = true;
        out += c;
      } else {
        break;
      }
      ++k_;
    }
    // Commas and points are not counted as digits, so "." fails here, while "1,234.5" passes as
    // "1234.5".
    if (digits == 0)
      return false;
    if (k_ < n_ && (s_[k_] == 'e' || s_[k_] == 'E')) {
      ++k_;
      out += 'e';
      if (k_ < n_ && (s_[k_] == '+' || s_[k_] == '-'))
        out += s_[k_++];
      int expDigits = 0;
      while (k_ < n_) {
        const char c = s_[k_];
        if (c >= '0' && c <= '9') {
          out += c;
          ++expDigits;
        } else if (c == '.') {
          return false;
        } else if (c != ',') {
          break;
        }
        ++k_;
      }
      if (expDigits == 0)
        return false;
    }
    return true;
  }

  const char_T *s_;
  int32_T n_;
  int32_T k_ = 0;
};

bool termValue(const Term &t, double &value)
{
  if (t.special) {
    value = t.specialValue;
    return true;
  }
  // Locale-independent decimal scan: the program may run under a locale with a comma.
  const char *begin = t.text.data();
  const char *end = begin + t.text.size();
  double v = 0.0;
  const auto res = std::from_chars(begin, end, v);
  if (res.ec == std::errc::result_out_of_range) {
    // Overflow gives an infinity, underflow a zero, as the C library's scan does.
    const bool neg = !t.text.empty() && t.text[0] == '-';
    const std::size_t e = t.text.find('e');
    const bool tiny = e != std::string::npos && t.text.find('-', e) != std::string::npos;
    v = tiny ? (neg ? -0.0 : 0.0) : (neg ? rtMinusInf : rtInf);
  } else if (res.ec != std::errc() || res.ptr != end) {
    return false;
  }
  value = v;
  return true;
}

} // namespace

void string_strfind(const char_T header[1024], emxArray_real_T *positions)
{
  findPattern(header, "Dly = ", positions);
}

void b_string_strfind(const char_T header[1024], emxArray_real_T *positions)
{
  findPattern(header, "Distance = ", positions);
}

creal_T str2double(const char_T s_data[], const int32_T s_size[2])
{
  const creal_T failed{rtNaN, 0.0};
  const int32_T n = s_size[1];
  if (n <= 0)
    return failed;
  Scanner sc(s_data, n);
  Term first;
  if (!sc.readTerm(first))
    return failed;
  sc.skipWhite();
  Term second;
  bool two = false;
  // In "1+2i" the first term stops before the plus, and the second takes that plus as its own
  // sign.
  if (!sc.atEnd()) {
    if (!sc.readTerm(second))
      return failed;
    sc.skipWhite();
    // Two terms must be one real and one imaginary, in either order; "1+2" is refused.
    if (!sc.atEnd() || first.imag == second.imag)
      return failed;
    two = true;
  }
  creal_T result{0.0, 0.0};
  double v1 = 0.0;
  if (!termValue(first, v1))
    return failed;
  (first.imag ? result.im : result.re) = v1;
  if (two) {
    double v2 = 0.0;
    if (!termValue(second, v2))
      return failed;
    (second.imag ? result.im : result.re) = v2;
  }
  return result;
}

void b_char(const double x_data[], const int32_T x_size[2], char_T y_data[], int32_T y_size[2])
{
  const int32_T n = x_size[1];
  y_size[0] = 1;
  y_size[1] = n;
  for (int32_T k = 0; k < n; ++k) {
    const double v = x_data[k];
    if (rtIsNaN(v) || rtIsInf(v)) {
      y_data[k] = 0;
      continue;
    }
    // The remainder lies strictly between -256 and 256, so the cast to int is always defined. The
    // mask below then wraps it into a byte: 300 gives 44 and -1 gives 255.
    const double m = std::fmod(std::trunc(v), 256.0); // keeps the sign: -1 stays -1
    const int iv = static_cast<int>(m);
    y_data[k] = static_cast<char_T>(static_cast<unsigned char>(iv & 0xFF));
  }
}

bool isequal(const char_T a_data[], const int32_T a_size[2], const char_T b_data[],
             const int32_T b_size[2])
{
  const int32_T na = a_size[1];
  const int32_T nb = b_size[1];
  if (na != nb)
    return false;
  // Two empty rows are equal, and returning here keeps their data pointers from being used.
  if (na <= 0)
    return true;
  return std::memcmp(a_data, b_data, static_cast<std::size_t>(na)) == 0;
}
