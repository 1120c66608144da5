#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

// An ordered list of request parameters (name, value), as a query string or a form body.
// Every name and value is percent-encoded on its own, so "a&b+c#%" reaches the server as typed.
class ParamList {
public:
    ParamList() = default;
    ParamList(std::initializer_list<QPair<QString, QString>> pares);

    void add(const QString& nome, const QString& valor);
    // Replaces the value of an existing name in place, or appends it.
    void set(const QString& nome, const QString& valor);
    void clear() { FPares.clear(); }
    bool isEmpty() const { return FPares.isEmpty(); }
    int size() const { return int(FPares.size()); }
    QString value(const QString& nome) const;
    const QList<QPair<QString, QString>>& pares() const { return FPares; }
    void append(const ParamList& outros);

    // "name=value&…", each part encoded; also the body of a form POST.
    QByteArray encoded() const;
    // The url with these parameters as its query (no "?" when empty).
    QUrl applyTo(const QUrl& url) const;

private:
    QList<QPair<QString, QString>> FPares;
};
