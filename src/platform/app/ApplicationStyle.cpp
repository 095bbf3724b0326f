// SPDX-FileCopyrightText: 2026 The Kelvari developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/app/ApplicationStyle.h"

#include <QApplication>
#include <QIcon>
#include <QPixmap>
#include <QProxyStyle>
#include <QStyleOption>
#include <QWidget>
#include <initializer_list>

#include "platform/files/BuiltInPicture.h"

namespace {
class TApplicationStyle : public QProxyStyle {
public:
    explicit TApplicationStyle(const QString& key) : QProxyStyle(key) {}

    QIcon standardIcon(StandardPixmap which, const QStyleOption* option, const QWidget* widget) const override
    {
        // Only where the pictures are known to be the ones the style itself would pick: its own
        // left-to-right extension arrows.
        if (baseStyle()->name() == QLatin1String("fusion") && !RightToLeft(option, widget)) {
            QIcon icon;
            if (which == SP_ToolBarHorizontalExtensionButton)
                icon = ReadIcon("toolbar-ext-h", {8, 16, 32});
            else if (which == SP_ToolBarVerticalExtensionButton)
                icon = ReadIcon("toolbar-ext-v", {5, 10, 20});
            if (!icon.isNull())
                return icon;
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

    // The same pictures, in the same sizes, as the style's own icon; a null icon if one is missing.
    static QIcon ReadIcon(const char* name, std::initializer_list<int> sizes)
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
