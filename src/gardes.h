// Les gardes du plateau : seules à décider de ce qui peut commencer maintenant,
// sur toute surface du jeu (le menu du plateau, un glisser, une boîte de
// message, l'aide, l'analyse et toute fenêtre à venir), et seules à tenir
// l'état de fermeture.
// - Une seule question, Permis(surface). Chaque surface passe par les gardes,
//   qui la posent elles-mêmes : DemanderMessage (une boîte), Executer (une
//   fenêtre modale), Montrer (le menu, une fenêtre non modale),
//   PendantLeGlisser (un glisser). Rien ne s'ouvre sur un non.
// - Quitter demandé (bouton, Ctrl+Q, case de fermeture : la fenêtre se ferme),
//   plus rien ne commence, quoi qu'il arrive encore dans la même rafale : ni
//   menu, ni glisser, ni boîte, ni fenêtre ; celles que mènent les gardes se
//   ferment. Ctrl+Q quitte depuis chacune d'elles, menu compris, et pendant
//   un glisser.
// - Un glisser ne commence que seul, sans boîte, fenêtre modale ni menu ouvert.
//   Pendant lui, aucun menu ni aucune fenêtre ne s'ouvre ; un message demandé
//   attend sa fin. Qt y garde les touches pour lui : seules celles des actions
//   données à PendantLeGlisser jouent encore (S), et Ctrl+Q, qui finit le
//   glisser et quitte. Quand l'image de la boule tenue change, le glisser est
//   refait avec la nouvelle, le bouton toujours enfoncé : aussitôt, puis au
//   plus une fois par CadenceDuGlisser, et seulement si l'image montrée n'est
//   plus la bonne. Une rafale de S ne refait donc pas un glisser par touche
//   (chacun est une fenêtre neuve pour le serveur X), et la dernière image
//   vient quand la rafale s'apaise.
// - Une seule boîte de message à la fois : une demande faite pendant qu'une
//   boîte est demandée ou ouverte s'y fond.
// - Le plateau est figé de la demande d'une boîte à sa fermeture, et pendant
//   toute fenêtre modale que les gardes mènent (l'aide) : les frappes, clics,
//   doubles-clics, dépôts et menus qui lui arrivent sont jetés, pas gardés pour
//   après, puisqu'ils visaient un plateau que le joueur n'avait pas encore vu
//   changer. Seul Ctrl+Q passe. Ni menu, ni glisser, ni autre fenêtre alors.
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <chrono>
#include <functional>
#include <optional>
#include <vector>

class QAction;
class QDialog;
class QLabel;
class QMessageBox;
class QWidget;

class TGardes : public QObject
{
    Q_OBJECT

public:
    // Ce qui peut commencer sur le plateau ou à côté de lui.
    enum class Surface {
        Menu,    // le menu du plateau
        Glisser, // une boule de la palette
        Message, // une boîte de message (DemanderMessage)
        Fenetre, // toute fenêtre du jeu, modale ou non : aide, analyse…
    };

    // Au plus un glisser refait par intervalle, pendant une rafale de S.
    static constexpr std::chrono::milliseconds CadenceDuGlisser{100};

    explicit TGardes(QWidget* plateau);

    // La fenêtre s'est fermée (Quitter est demandé), ou se montre de nouveau.
    void Fermer();
    void Rouvrir();

    // « surface » peut-elle commencer maintenant ?
    bool Permis(Surface surface) const;

    // Une boîte est demandée ou ouverte, ou une fenêtre modale menée : le
    // plateau ne reçoit plus rien.
    bool Fige() const;

    // Mène un glisser de « source » : « glisser » lance un QDrag qui montre
    // l'image de « source » et bloque jusqu'au dépôt ; il est rappelé quand
    // cette image change. Les touches des « actions » jouent pendant le
    // glisser. Faux, et rien de lancé, si un glisser ne peut pas commencer.
    bool PendantLeGlisser(const QLabel& source, const std::function<void()>& glisser, const QList<QAction*>& actions);

    // Demande une boîte de message, montrée dès que la boucle d'événements
    // est libre ; le plateau est figé dès maintenant. Sans effet si une boîte
    // est déjà demandée ou ouverte, ou après la fermeture. « description »
    // est la description accessible de la boîte : un lecteur d'écran la dit
    // juste après le texte, qui ne change pas.
    void DemanderMessage(const QString& texte, const QString& description = {});

    // Ce que le plateau doit avoir fait quand il reprendra la main, mais qui
    // peut attendre la boîte demandée : fait sous elle, une fois sa première
    // image envoyée au serveur d'affichage, ou au plus tard à sa fermeture (le
    // plateau, figé, ne reçoit rien d'ici là) ; tout de suite si aucune boîte
    // n'est demandée.
    void SousLaBoite(std::function<void()> travail);

    // Fait d'avance, cachée et polie, la prochaine boîte de message : la fin
    // d'une partie n'a plus qu'à la remplir et la montrer. Le plateau l'appelle
    // au repos, une fois peint ; chaque boîte fermée, la suivante se refait
    // ainsi. Sans cela, elle se fait à sa demande.
    void PreparerLaBoite();

    // Mène une fenêtre modale sur le plateau figé ; son résultat, ou
    // QDialog::Rejected sans l'ouvrir si une fenêtre ne peut pas s'ouvrir.
    int Executer(QDialog& boite);

    // Montre une surface non modale, le menu ou une fenêtre, par « montrer »
    // (qui la place, la montre et lui donne le focus) ; faux, sans rien
    // montrer, si elle ne peut pas s'ouvrir. Ctrl+Q y quitte le jeu.
    bool Montrer(Surface surface, QWidget& fenetre, const std::function<void()>& montrer);

signals:
    void quitter();

protected:
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    struct Message {
        QString texte;
        QString description;
    };

    void MontrerLeMessage();
    void FaireSousLaBoite();
    // La boîte de message, modale, remplie de « message » ; rien après la fermeture.
    void AfficheMessage(const Message& message);
    int Mener(QDialog& boite);
    void Figer(bool fige);
    // Ctrl+Q, dans « fenetre » (pour toute l'application tant qu'une fenêtre
    // modale est ouverte : la frappe a pu partir vers le plateau avant qu'elle
    // ne prenne le clavier), la ferme puis demande de quitter ; une fois par
    // fenêtre.
    void QuitterAussiDepuis(QWidget& fenetre, Qt::ShortcutContext contexte);

    QWidget* plateau;
    bool fermee = false;
    bool glisserEnCours = false;
    int boitesMenees = 0;                 // fenêtres modales ouvertes par Executer
    std::optional<Message> messageDemande; // demandé, puis ouvert, jusqu'à sa fermeture
    QPointer<QWidget> boiteOuverte;        // sa boîte, le temps qu'elle est ouverte
    QPointer<QMessageBox> prete;          // la prochaine boîte de message, faite d'avance
    std::vector<std::function<void()>> sousLaBoite;
    QList<QPointer<QWidget>> menees;      // fenêtres ouvertes par les gardes, fermées avec le plateau
};
