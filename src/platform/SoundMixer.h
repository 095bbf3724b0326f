#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// One playable copy of a sound: its own play position over the sound's shared samples.
struct TSoundCopy {
    const int16_t* Samples = nullptr;
    size_t Length = 0;
    size_t Position = 0;
    bool Playing = false;
    bool Looped = false;
};

// Adds up every playing copy into signed 16-bit mono output. Runs on the audio thread; whoever
// changes the copies or the list holds the device lock.
class TSoundMixer {
public:
    void Attach(TSoundCopy* copy);
    void Detach(const TSoundCopy* copy);
    void DetachAll() { copies_.clear(); }

    // Fills `count` samples; a copy that reaches its end stops (or starts over when looped).
    void Mix(int16_t* out, size_t count);

    size_t AttachedCount() const { return copies_.size(); }

private:
    void MixBlock(int16_t* out, size_t count);

    std::vector<TSoundCopy*> copies_;
};
