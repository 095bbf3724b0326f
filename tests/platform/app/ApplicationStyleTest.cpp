// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The windows' style: the desktop's own, whose menu bars load no image plugin.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QIcon>
#include <QMenuBar>
#include <QProxyStyle>
#include <QStyle>
#include <QStyleFactory>
#include <memory>

#include "platform/app/ApplicationStyle.h"

namespace {
// The style under the application's proxy.
QString StyleName()
{
    const QStyle* style = QApplication::style();
    if (const auto* proxy = qobject_cast<const QProxyStyle*>(style))
        style = proxy->baseStyle();
    return style->name();
}

// Looks for a library from an imageformats directory among the files mapped into this process. The
// answer is also false where the maps file cannot be opened.
bool ImagePluginLoaded()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("/imageformats/");
}

// Wraps the current style before each test and sets plain fusion afterwards, so no proxy is
// carried over into the next test.
class ApplicationStyleTest : public ::testing::Test {
protected:
    void SetUp() override { InstallApplicationStyle(); }
    void TearDown() override { QApplication::setStyle(QStringLiteral("fusion")); }
};
}  // namespace

TEST_F(ApplicationStyleTest, ExtensionButtonIconsAreTheStylesOwnPictures)
{
    // A separate fusion instance, outside the application's proxy, supplies the expected pictures.
    const std::unique_ptr<QStyle> own(QStyleFactory::create(QStringLiteral("fusion")));
    for (const QStyle::StandardPixmap which :
         {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ToolBarVerticalExtensionButton}) {
        SCOPED_TRACE(which);
        const QIcon expected = own->standardIcon(which);
        const QIcon icon = QApplication::style()->standardIcon(which);
        ASSERT_FALSE(expected.availableSizes().isEmpty());
        EXPECT_EQ(icon.availableSizes(), expected.availableSizes());
        // 12 and 64 pixels are asked for as well, so sizes the icon may not list must match too.
        // The pixmaps are turned into images because QPixmap has no pixel comparison.
        for (const QSize size : expected.availableSizes() + QList<QSize>{{12, 12}, {64, 64}})
            EXPECT_EQ(icon.pixmap(size).toImage(), expected.pixmap(size).toImage()) << size.width();
    }
}

TEST(ApplicationStyle, KeepsTheStyleTheApplicationRunsWith)
{
    // Two styles are tried, since an installer that always chose fusion would pass with fusion
    // alone.
    for (const char* chosen : {"windows", "fusion"}) {
        QApplication::setStyle(QString::fromLatin1(chosen));
        InstallApplicationStyle();
        EXPECT_EQ(StyleName(), QString::fromLatin1(chosen));
        InstallApplicationStyle();  // twice: still the same style underneath
        EXPECT_EQ(StyleName(), QString::fromLatin1(chosen));
    }
}

TEST_F(ApplicationStyleTest, AMenuBarLoadsNoImagePlugin)
{
    if (ImagePluginLoaded())
        GTEST_SKIP() << "an image plugin was loaded before this test: run it on its own, as ctest does";
    QMenuBar bar;
    bar.addMenu(QStringLiteral("&File"))->addAction(QStringLiteral("E&xit"));
    // grab() paints the bar into a pixmap without showing it, so anything loaded for painting is
    // mapped by the time of the check.
    bar.grab();
    EXPECT_FALSE(ImagePluginLoaded());
}
