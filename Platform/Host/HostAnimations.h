#pragma once
// The platform's view-animation switch and its animation transactions: changes made while
// animations are off, or inside one transaction, appear at once and together. Only the
// switch and the transaction depth are kept on this host. Main thread only.
void SetViewAnimationsEnabled(bool enabled);
bool AreViewAnimationsEnabled();
void BeginAnimationTransaction();
void CommitAnimationTransaction();
int GetAnimationTransactionDepth();
// Animations on, no open transaction.
void ResetHostAnimations();
