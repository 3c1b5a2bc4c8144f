// A small fixed set of named flags held in one 32-bit word and passed by value. The tag
// type keeps chords of different meaning from mixing; the flags are bit numbers.
#ifndef BRAWN_BITCHORD_H
#define BRAWN_BITCHORD_H

#include <cstdint>

namespace Brawn {

template <uint32_t NumBits, typename TagClass>
class BitChord
{
  static_assert(NumBits >= 1 && NumBits <= 32, "a chord fits one 32-bit word");

public:
  static constexpr uint32_t NUM_BITS = NumBits;
  static constexpr uint32_t ALL_BITS_MASK = (NumBits == 32) ? 0xFFFFFFFFu : ((1u << NumBits) - 1u);

  constexpr BitChord() : _word(0) {}
  // The chord with exactly the given bit numbers set.
  template <typename... Bits>
  constexpr explicit BitChord(uint32_t firstBit, Bits... moreBits) : _word(MaskOf(firstBit, moreBits...))
  {
  }
  // Bits beyond NumBits are dropped.
  static constexpr BitChord FromWord(uint32_t word)
  {
    BitChord chord;
    chord._word = word & ALL_BITS_MASK;
    return chord;
  }

  constexpr uint32_t GetWord() const { return _word; }
  constexpr bool IsBitSet(uint32_t bit) const { return bit < NumBits && (_word & (1u << bit)) != 0; }
  constexpr BitChord WithBit(uint32_t bit, bool value = true) const
  {
    return FromWord(value ? (_word | MaskOf(bit)) : (_word & ~MaskOf(bit)));
  }
  constexpr BitChord WithoutBit(uint32_t bit) const { return WithBit(bit, false); }

  constexpr bool operator==(const BitChord& rhs) const { return _word == rhs._word; }
  constexpr bool operator!=(const BitChord& rhs) const { return _word != rhs._word; }

private:
  static constexpr uint32_t MaskOf() { return 0; }
  template <typename... Bits>
  static constexpr uint32_t MaskOf(uint32_t bit, Bits... moreBits)
  {
    return ((bit < NumBits) ? (1u << bit) : 0u) | MaskOf(static_cast<uint32_t>(moreBits)...);
  }

  uint32_t _word;
};

} // namespace Brawn

#endif
