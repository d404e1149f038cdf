#pragma once
// A queue of sounds played one after another through a SoundManager, each once from its start at
// the manager's volume; a ratio-driven clip owns one. Going, it stops what it plays.
#include "omrik/wit/sound/SoundManager.h"

#include <deque>
#include <memory>
#include <string>

namespace omrik::wit::sound {

class SoundObject {
  public:
    SoundObject() = default;
    ~SoundObject() { clear(); }
    SoundObject(const SoundObject&) = delete;
    SoundObject& operator=(const SoundObject&) = delete;

    void addSound(std::string sound);
    void play(SoundManager& manager);
    void clear();
    void clearAndAdd(std::string sound);
    void rebirth(SoundManager& soundManager, std::string sound);

    const std::deque<std::string>& soundList() const { return soundList_; }
    // The manager it last played through, while that lives.
    SoundManagerPtr soundManager() const { return soundManager_.lock(); }

  private:
    void playNext();

    std::deque<std::string> soundList_;
    std::weak_ptr<SoundManager> soundManager_;
};

} // namespace omrik::wit::sound
