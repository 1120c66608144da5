/*
 * Holds a table's columns and sizes and calls OnChange after changes made through its methods.
 * Public fields written directly raise nothing.
 */
#include "TVXTableViewColumns.h"

#include <QtGlobal>

TVXTableViewColumn& TVXTableViewColumnList::Add() {
    auto coluna = std::make_unique<TVXTableViewColumn>();
    coluna->Name = QStringLiteral("Col%1").arg(FItems.size());
    FItems.push_back(std::move(coluna));
    alterado();
    return *FItems.back();
}

TVXTableViewColumn& TVXTableViewColumnList::Add(const QString& Name, const QString& FieldName, qreal Width) {
    // OnChange runs twice: here with the default name and width, then again below once the fields
    // are filled in.
    TVXTableViewColumn& coluna = Add();
    coluna.Name = Name;
    coluna.FieldName = FieldName;
    coluna.Width = Width;
    alterado();
    return coluna;
}

void TVXTableViewColumnList::Delete(int indice) {
    FItems.erase(FItems.begin() + indice);
    alterado();
}

void TVXTableViewColumnList::Clear() {
    FItems.clear();
    alterado();
}

void TVXTableViewColumnList::alterado() {
    if (OnChange) OnChange();
}

void TVXTableViewConfig::setRowSize(int valor) {
    // At least 1, because the table divides by the row size.
    FRowSize = qMax(1, valor);
    alterado();
}

void TVXTableViewConfig::setHeaderHeight(int valor) {
    FHeaderHeight = qMax(0, valor);
    alterado();
}

void TVXTableViewConfig::setHeaderVisible(bool valor) {
    FHeaderVisible = valor;
    alterado();
}

void TVXTableViewConfig::alterado() {
    if (OnChange) OnChange();
}
