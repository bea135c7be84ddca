// Les nombres des comptes rendus des tests et des bancs, à la française comme
// les cite la documentation : « 37 134 », « 4,7755 », « +9 104 ».
#pragma once

#include <QLocale>
#include <QString>

inline QString EnFrancais(double nombre, int decimales = 0)
{
    return QLocale(QLocale::French).toString(nombre, 'f', decimales);
}

// Une croissance, signe compris.
inline QString AvecSigne(qint64 nombre)
{
    return (nombre >= 0 ? QStringLiteral("+") : QString()) + QLocale(QLocale::French).toString(nombre);
}
