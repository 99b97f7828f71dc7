#pragma once
// The two records the 2D physics manager links for each rigid body: its place in the list
// of its hierarchy depth and its interpolation record.
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Core/Math/Vector3.h"

class Rigidbody2D;

struct Physics2DListNode
{
    Physics2DListNode* prev = nullptr;
    Physics2DListNode* next = nullptr;
    Rigidbody2D* body = nullptr;
    bool IsLinked() const { return prev != nullptr; }
    // Unlinks from whatever list holds the node.
    void Unlink()
    {
        if (prev == nullptr)
            return;
        prev->next = next;
        next->prev = prev;
        prev = next = nullptr;
    }
};

// A circular list with a sentinel head.
struct Physics2DList
{
    Physics2DListNode head;
    Physics2DList() { head.prev = head.next = &head; }
    Physics2DList(const Physics2DList&) = delete;
    Physics2DList& operator=(const Physics2DList&) = delete;
    bool IsEmpty() const { return head.next == &head; }
    void PushBack(Physics2DListNode& node)
    {
        node.Unlink();
        node.prev = head.prev;
        node.next = &head;
        head.prev->next = &node;
        head.prev = &node;
    }
    void Clear()
    {
        while (!IsEmpty())
            head.next->Unlink();
    }
};

struct Pose2D
{
    Vector3f position;
    Quaternionf rotation = Quaternionf(0.0f, 0.0f, 0.0f, 1.0f);
};

struct InterpolationRecord2D
{
    Physics2DListNode node;
    Pose2D previousPose;
    Pose2D lastWrittenPose;
    Pose2D currentPose;
    bool writingTransform = false;
    bool historyValid = false;
    bool angularRootMotionPending = false;
};
