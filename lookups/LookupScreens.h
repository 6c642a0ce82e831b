#pragma once

#include <QString>
#include <functional>

class QWidget;

// Registers the screens of this folder by name: the payment-entry dialogs that the entry
// screens and the main window open.
using ScreenFactory = std::function<QWidget *(QWidget *owner)>;
using ScreenRegistrar = std::function<void(const QString &name, ScreenFactory factory)>;
void RegisterLookupScreens(const ScreenRegistrar &registerScreen);
