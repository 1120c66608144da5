#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <array>
#include <memory>

class TJSONObject;

struct TPais {
    QString Codigo;
    QString Nome;
};

struct TDepartamento {
    QString Codigo;
    QString Nome;
};

// One of a customer's four addresses. `Alterado`: the representative typed in it, so it is checked,
// stored and sent; the principal address always is.
struct TEndereco {
    QString Rua;
    QString Numero;
    QString Complemento;
    QString Bairro;
    QString Cidade;
    QString UF;
    QString CEP;
    QString Tipo;
    TPais Pais;
    bool Alterado = false;
    double Latitude = 0; // 0: unknown
    double Longitude = 0;
};

struct TContato {
    QString Contato; // the person's name
    TDepartamento Departamento;
    QString Fone;
    QString Email;
    bool EnviarNf = false; // receives the invoices by e-mail
};

// The slots of the four addresses, in their fixed order.
enum TIndiceEndereco { ePrincipal = 0, eComercial = 1, eCobranca = 2, eEntrega = 3 };

// A customer as the device registers and edits it, with its addresses and contacts.
class TCliente {
public:
    TCliente();

    int Codigo = 0;        // local key; 0 until first saved
    int CodigoFabrica = 0; // the factory's code; 0 for a new customer
    QString Nome;
    double LCred = 0;
    int Preposto = 0;
    QString TipoFrete;
    QDate DataCadastro;
    QString Fantasia;
    QDate DataFundacao;
    QString CNPJ;
    QString IE;
    QString RegimeTributario; // "LR", "LP", "SI", "ME" or empty
    QString Fone;
    QString Fax;
    QString Tipo;
    QString Grupo;
    QString Regiao;
    QString SuframaInscricao;
    QDate SuframaValidade;
    QString Homepage;
    QString Email;
    bool Bloqueado = true;
    QString Marca;
    int Representante = 0;
    double Latitude = 0;
    double Longitude = 0;
    QString ObsRepres;
    QString Situacao = QStringLiteral("A");
    int UltimaTabela = 0;
    int UltimoPrazo = 0;
    std::array<TEndereco, 4> Enderecos;
    QList<TContato> Contatos;

    // Back to an empty customer: four blank addresses, no contacts, situation "A".
    void Limpar();

    // The upload document, members in the order the factory reads them.
    std::unique_ptr<TJSONObject> DocumentoJSON() const;
    QString toJSON() const;
};

// The address type codes by slot: "00" principal, "03" comercial, "01" cobrança, "02" entrega.
QString TipoEndereco(TIndiceEndereco indice);

// The remarks field travels as the bytes of its UTF-8 form, each read as one Windows-1252 character
// (the five bytes that code page leaves undefined stand for the control characters of the same number).
// Reversible: `DeWindows1252` gives the text back.
QString ParaWindows1252(const QString& texto);
QString DeWindows1252(const QString& texto);
