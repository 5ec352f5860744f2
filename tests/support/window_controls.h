// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>
#include <QtGlobal>
#include <memory>
#include <type_traits>

/// A control of a window found by its objectName, as a user's tool would find it. A missing
/// control ends the test program at once, naming it.
template <typename T> T *control(const QObject *window, const QString &name)
{
    T *found = window->findChild<T *>(name);
    if (!found)
        qFatal("no control named %s", qPrintable(name));
    return found;
}
template <typename T, typename W> T *control(const std::unique_ptr<W> &window, const QString &name)
{
    return control<T>(window.get(), name);
}
template <typename T, typename W>
requires std::is_base_of_v<QObject, W> T *control(const W &window, const QString &name)
{
    return control<T>(&window, name);
}

/// One of a numbered row of controls ("cmdNombre1" .. "cmdNombre5"), by its index from 0.
template <typename T, typename W> T *numbered(const W &window, const char *prefix, size_t index)
{
    return control<T>(window, QString::fromUtf8(prefix) + QString::number(index + 1));
}
