// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/app/ApplicationStyle.h"

#include <QApplication>
#include <QIcon>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "platform/files/BuiltInPicture.h"

namespace {
// An icon whose pictures are read when it is first drawn or measured, not when it is made: every menu bar
// makes an extension button with its icon, which is almost never shown. The pictures (and, where one is
// missing, the icon the style would give instead) come from `read`; they then serve every copy.
class TIconReadWhenDrawn : public QIconEngine {
public:
    explicit TIconReadWhenDrawn(std::function<QIcon()> read) : shared_(std::make_shared<Shared>())
    {
        shared_->read = std::move(read);
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        // At a ratio of 1 the icon hands over its own pixmap for exactly this size.
        return Icon().pixmap(size, 1.0, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return pixmap(size, mode, state).size();
    }
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        painter->drawPixmap(rect, pixmap(rect.size() * painter->device()->devicePixelRatio(), mode, state));
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return Icon().availableSizes(mode, state);
    }
    QIconEngine* clone() const override { return new TIconReadWhenDrawn(*this); }

private:
    struct Shared {
        std::function<QIcon()> read;
        QIcon icon;
        bool done = false;
    };
    const QIcon& Icon()
    {
        if (!shared_->done) {
            shared_->icon = shared_->read();
            shared_->done = true;
        }
        return shared_->icon;
    }
    std::shared_ptr<Shared> shared_;
};

class TApplicationStyle : public QProxyStyle {
public:
    explicit TApplicationStyle(const QString& key) : QProxyStyle(key) {}

    QIcon standardIcon(StandardPixmap which, const QStyleOption* option, const QWidget* widget) const override
    {
        // Only where the pictures are known to be the ones the style itself would pick: its own
        // left-to-right extension arrows.
        if (baseStyle()->name() == QLatin1String("fusion") && !RightToLeft(option, widget)) {
            if (which == SP_ToolBarHorizontalExtensionButton)
                return IconReadWhenDrawn(which, "toolbar-ext-h", {8, 16, 32});
            if (which == SP_ToolBarVerticalExtensionButton)
                return IconReadWhenDrawn(which, "toolbar-ext-v", {5, 10, 20});
        }
        return QProxyStyle::standardIcon(which, option, widget);
    }

private:
    static bool RightToLeft(const QStyleOption* option, const QWidget* widget)
    {
        if (option)
            return option->direction == Qt::RightToLeft;
        return (widget ? widget->layoutDirection() : QGuiApplication::layoutDirection()) == Qt::RightToLeft;
    }

    // The same pictures, in the same sizes, as the style's own icon, read when first wanted; should one be
    // missing, the icon a style of the same kind gives.
    QIcon IconReadWhenDrawn(StandardPixmap which, const char* name, std::vector<int> sizes) const
    {
        return QIcon(new TIconReadWhenDrawn([which, name, sizes, kind = baseStyle()->name()] {
            const QIcon icon = ReadIcon(name, sizes);
            if (!icon.isNull())
                return icon;
            const std::unique_ptr<QStyle> style(QStyleFactory::create(kind));
            return style ? style->standardIcon(which) : QIcon();
        }));
    }

    // The same pictures, in the same sizes, as the style's own icon; a null icon if one is missing.
    static QIcon ReadIcon(const char* name, const std::vector<int>& sizes)
    {
        QIcon icon;
        for (const int size : sizes) {
            const QImage picture = ReadBuiltInPicture(
                QStringLiteral(":/qt-project.org/styles/commonstyle/images/%1-%2.png").arg(QLatin1String(name)).arg(size));
            if (picture.isNull())
                return QIcon();
            icon.addPixmap(QPixmap::fromImage(picture));
        }
        return icon;
    }
};
}  // namespace

void InstallApplicationStyle()
{
    // The style Qt chose, the desktop's or the one the user asked for, made again under the proxy; the
    // application takes it over and lets the first one go.
    const QStyle* chosen = QApplication::style();
    if (const auto* proxy = qobject_cast<const QProxyStyle*>(chosen))
        chosen = proxy->baseStyle();
    QApplication::setStyle(new TApplicationStyle(chosen->name()));
}
