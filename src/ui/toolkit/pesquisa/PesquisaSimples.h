#pragma once

#include "uPesquisa.h"

#include <QJsonArray>

// The filter-type pickers over one table each.

class TPesquisaMarca : public TPesquisaFiltro {
    Q_OBJECT
public:
    explicit TPesquisaMarca(QWidget* AOwner, const QString& Conexao);
};

class TPesquisaLinha : public TPesquisaFiltro {
    Q_OBJECT
public:
    explicit TPesquisaLinha(QWidget* AOwner, const QString& Conexao);
};

class TPesquisaGrupo : public TPesquisaFiltro {
    Q_OBJECT
public:
    explicit TPesquisaGrupo(QWidget* AOwner, const QString& Conexao);
};

class TPesquisaRegiao : public TPesquisaFiltro {
    Q_OBJECT
public:
    explicit TPesquisaRegiao(QWidget* AOwner, const QString& Conexao);
};

class TPesquisaPais : public TPesquisaFiltro {
    Q_OBJECT
public:
    explicit TPesquisaPais(QWidget* AOwner, const QString& Conexao);
};

class TPesquisaDepartamento : public TPesquisaFiltro {
    Q_OBJECT
public:
    explicit TPesquisaDepartamento(QWidget* AOwner, const QString& Conexao);
};

class TPesquisaRepresentante : public TPesquisaFiltro {
    Q_OBJECT
public:
    explicit TPesquisaRepresentante(QWidget* AOwner, const QString& Conexao);
};

class TPesquisaTransportadora : public TPesquisaFiltro {
    Q_OBJECT
public:
    explicit TPesquisaTransportadora(QWidget* AOwner, const QString& Conexao);
};

// The sub-agents of one representative.
class TPesquisaPreposto : public TPesquisaFiltro {
    Q_OBJECT
public:
    explicit TPesquisaPreposto(QWidget* AOwner, const QString& Conexao, int Repres = 0);
    int Repres;
    void ReiniciarArgumentos() override {
        TPesquisaFiltro::ReiniciarArgumentos();
        Repres = 0;
    }

protected:
    QVariantMap ParametrosExtras() const override { return {{QStringLiteral("REPRES"), Repres}}; }
};

// The variants of one product, with their thumbnails.
class TPesquisaPadronizacao : public TPesquisaFiltro {
    Q_OBJECT
public:
    explicit TPesquisaPadronizacao(QWidget* AOwner, const QString& Conexao);
    QString Referencia;
    void ReiniciarArgumentos() override {
        TPesquisaFiltro::ReiniciarArgumentos();
        Referencia.clear();
    }

protected:
    QVariantMap ParametrosExtras() const override { return {{QStringLiteral("REF"), Referencia}}; }
};

// The representative's products (optionally only those of some lines), with their thumbnails.
class TPesquisaReferencia : public TPesquisaFiltro {
    Q_OBJECT
public:
    explicit TPesquisaReferencia(QWidget* AOwner, const QString& Conexao);
    // Product lines to keep; empty: every line.
    QStringList Linhas;
    void ReiniciarArgumentos() override;

protected:
    QList<TLinhaPesquisa> Registros(const QString& filtro) override;
};

// Cities: searched again with the typed text by "Pesquisar"; the first row is always checked. OK gives the
// code and "city / state"; the city's name and state stay in Nome and UF.
class TPesquisaCidade : public TPesquisaFiltro {
    Q_OBJECT
public:
    explicit TPesquisaCidade(QWidget* AOwner, const QString& Conexao);
    QString Nome, UF;

protected:
    void PreencherLista() override;
    void Confirmar() override;
    QList<TLinhaPesquisa> Registros(const QString& filtro) override;

private:
    QHash<QString, QPair<QString, QString>> FCidades;
};

// An item of a list given to a picker instead of a query.
struct TItemPesquisa {
    QString Codigo;
    QString Descricao;
};

// Pickers over a list they are given.
class TPesquisaLista : public TPesquisaFiltro {
    Q_OBJECT
public:
    using TPesquisaFiltro::TPesquisaFiltro;
    QList<TItemPesquisa> Itens;
    void ReiniciarArgumentos() override {
        TPesquisaFiltro::ReiniciarArgumentos();
        Itens.clear();
    }

protected:
    QList<TLinhaPesquisa> Registros(const QString& filtro) override;
};

class TPesquisaCor : public TPesquisaLista {
    Q_OBJECT
public:
    // Fed with a list, it reads no database; the connection is taken for the shared holder's sake.
    explicit TPesquisaCor(QWidget* AOwner, const QString& conexao = QString());
    QList<TItemPesquisa>& Cores = Itens;
};

class TPesquisaMateriais : public TPesquisaLista {
    Q_OBJECT
public:
    explicit TPesquisaMateriais(QWidget* AOwner, const QString& conexao = QString());
    QList<TItemPesquisa>& Materiais = Itens;
};

// The databases offered for download: a JSON array of objects with "codigo" and "nome".
class TPesquisaBanco : public TPesquisaLista {
    Q_OBJECT
public:
    explicit TPesquisaBanco(QWidget* AOwner, const QString& conexao = QString());
    void setData(const QJsonArray& Data);
};
