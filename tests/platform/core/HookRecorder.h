// A component that writes every hook it receives into a shared journal.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

// Turns each component hook into a line such as "a.Awake" in a Journal. Several recorders can
// share one journal, so its lines show the order of hooks across objects as well as within one.
// Recorders keep only a pointer, so the journal must outlive them, up to their last OnDestroy.
struct Journal {
    std::vector<std::string> lines;
    void Add(const std::string& who, const char* hook) { lines.push_back(who + "." + hook); }
};

class HookRecorder : public Component {
public:
    HookRecorder(Journal& journal, std::string who) : m_journal(&journal), m_who(std::move(who)) {}
    void Awake() override { m_journal->Add(m_who, "Awake"); }
    void OnEnable() override { m_journal->Add(m_who, "OnEnable"); }
    void Start() override { m_journal->Add(m_who, "Start"); }
    void Update() override { m_journal->Add(m_who, "Update"); }
    void LateUpdate() override { m_journal->Add(m_who, "LateUpdate"); }
    void OnDisable() override { m_journal->Add(m_who, "OnDisable"); }
    void OnDestroy() override { m_journal->Add(m_who, "OnDestroy"); }
    // One hook gives two different lines: true is logged as Pause and false as Resume, so a test
    // can tell the direction.
    void OnApplicationPause(bool paused) override { m_journal->Add(m_who, paused ? "Pause" : "Resume"); }
    void OnGUI() override { m_journal->Add(m_who, "OnGUI"); }
    void OnPostRender() override { m_journal->Add(m_who, "OnPostRender"); }

private:
    Journal* m_journal;
    std::string m_who;
};
