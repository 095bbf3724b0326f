/*
 * Sums the playing copies as 32-bit integers, block by block, then clamps to 16 bits. Each copy's
 * Position carries over between blocks. The list does not own its copies, so detach one before
 * destroying it.
 */
#include "platform/SoundMixer.h"

#include <algorithm>
#include <array>

void TSoundMixer::Attach(TSoundCopy* copy)
{
    // A copy listed twice would be added twice and advance at double speed.
    if (std::find(copies_.begin(), copies_.end(), copy) == copies_.end())
        copies_.push_back(copy);
}

void TSoundMixer::Detach(const TSoundCopy* copy)
{
    copies_.erase(std::remove(copies_.begin(), copies_.end(), copy), copies_.end());
}

void TSoundMixer::Mix(int16_t* out, size_t count)
{
    constexpr size_t Block = 512;
    for (size_t done = 0; done < count; done += Block)
        MixBlock(out + done, std::min(Block, count - done));
}

void TSoundMixer::MixBlock(int16_t* out, size_t count)
{
    std::array<int32_t, 512> sum{};  // on the stack: the audio thread never allocates
    for (TSoundCopy* copy : copies_) {
        size_t i = 0;
        while (copy->Playing && i < count) {
            // With Length 1000, Position 900 and count 512, a looped copy gives runs of 100 and
            // 412.
            const size_t run = std::min(count - i, copy->Length - copy->Position);
            const int16_t* src = copy->Samples + copy->Position;
            for (size_t k = 0; k < run; ++k)
                sum[i + k] += src[k];
            i += run;
            copy->Position += run;
            if (copy->Position >= copy->Length) {
                copy->Position = 0;
                // An empty looped copy must stop, or the while loop would never end.
                copy->Playing = copy->Looped && copy->Length > 0;
            }
        }
    }
    // Overlapping loud sounds saturate, as on a sound card, rather than wrap around.
    for (size_t i = 0; i < count; ++i)
        out[i] = static_cast<int16_t>(std::clamp(sum[i], -32768, 32767));
}
