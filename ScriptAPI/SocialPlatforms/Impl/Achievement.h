#pragma once
// The generic achievement and achievement description that any platform fills.
#include "Platform/ScriptingRuntime/ScriptDateTime.h"
#include "ScriptAPI/SocialPlatforms/SocialInterfaces.h"
#include "ScriptAPI/Texture2D.h"

namespace OrvexEngine::SocialPlatforms::Impl
{
class Achievement : public IAchievement
{
    ORVEX_SCRIPT_CLASS_BODY(Achievement)
public:
    // As Achievement("unknown", 0.0).
    Achievement();
    // Not completed, not hidden, reported at DateTime.MinValue.
    Achievement(const ScriptString& id, double percent);
    Achievement(const ScriptString& id, double percentCompleted, bool completed, bool hidden,
                const ScriptDateTime& lastReportedDate);

    ScriptString get_id() const override { return id; }
    double get_percentCompleted() const override { return percentCompleted; }
    // The stored flag, not computed from the percentage.
    bool get_completed() const override { return m_Completed; }
    virtual void set_id(const ScriptString& value) { id = value; }
    virtual void set_percentCompleted(double value) { percentCompleted = value; }
    virtual bool get_hidden() const { return m_Hidden; }
    virtual ScriptDateTime get_lastReportedDate() const { return m_LastReportedDate; }
    ScriptString ToString() const;

    bool m_Completed = false;
    bool m_Hidden = false;
    ScriptDateTime m_LastReportedDate;
    ScriptString id;
    double percentCompleted = 0.0;
};

class AchievementDescription : public IAchievementDescription
{
    ORVEX_SCRIPT_CLASS_BODY(AchievementDescription)
public:
    AchievementDescription() = default;
    AchievementDescription(const ScriptString& id, const ScriptString& title, const Ref<Texture2D>& image,
                           const ScriptString& achievedDescription, const ScriptString& unachievedDescription,
                           bool hidden, int32_t points);

    virtual ScriptString get_id() const { return id; }
    virtual void set_id(const ScriptString& value) { id = value; }
    virtual ScriptString get_title() const { return m_Title; }
    virtual ScriptString get_achievedDescription() const { return m_AchievedDescription; }
    virtual ScriptString get_unachievedDescription() const { return m_UnachievedDescription; }
    virtual bool get_hidden() const { return m_Hidden; }
    virtual int32_t get_points() const { return m_Points; }
    void SetImage(const Ref<Texture2D>& image) { m_Image = image; }
    ScriptString ToString() const;

    ScriptString m_Title;
    Ref<Texture2D> m_Image;
    ScriptString m_AchievedDescription;
    ScriptString m_UnachievedDescription;
    bool m_Hidden = false;
    int32_t m_Points = 0;
    ScriptString id;
};

void DefineAchievementClasses();
} // namespace OrvexEngine::SocialPlatforms::Impl
