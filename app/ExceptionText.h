#pragma once
// An exception as the class library formats it for the user: "<class>: <message>."
#include <QString>
#include <exception>

QString ExceptionText(const std::exception& error);
