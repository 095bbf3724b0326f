#include "support/GameFixture.h"

#include <QAction>

#include "objects/Random.h"
#include "platform/VBlankClock.h"

void GameFixture::SetUp()
{
    RandomSeed(12345);
    VBlankClock::Instance().SetPacing(false);
    form = std::make_unique<TGamePlayForm>();
    form->SoundMenuItem->setChecked(true);
    form->SoundObserver = [this](const QString& name) { sounds.append(name); };
}

void GameFixture::TearDown()
{
    form.reset();
}

void GameFixture::PlayFrames(int n)
{
    for (int i = 0; i < n; ++i)
        form->PlayFrame();
}
