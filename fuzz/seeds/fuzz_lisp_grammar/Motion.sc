/******************************************************************************
 Motion.sc: moving an Actor. The kernel walks the straight line to the target
 (InitBresen, DoBresen) and asks the actor's canBeHere after each step.
******************************************************************************/
(include "sci.sh")
(script 993)
(use "Obj")

// MoveTo: walks the client to x, y and stops there, or where it is blocked.
(class MoveTo of Obj
	(properties
		client 0
		x 0
		y 0
		dx 0
		dy 0
		{b-moveCnt} 0
		{b-i1} 0
		{b-i2} 0
		{b-di} 0
		{b-xAxis} 0
		{b-incr} 0
	)

	(method (init pClient pX pY)
		(= client pClient)
		(= x pX)
		(= y pY)
		InitBresen(self)
		// Face the way we are going.
		(send client:heading(GetAngle((send client:x) (send client:y) x y)))
		DirLoop(client (send client:heading))
	)

	(method (doit)
		DoBresen(self)
		(if (& (send client:signal) SIG_HIT_OBSTACLE)
			(self:moveDone())
		)
		(else
			(if ((== (send client:x) x) and (== (send client:y) y))
				(self:moveDone())
			)
		)
	)

	// The interpreter never clears the blocked bit itself.
	(method (moveDone)
		(send client:
			signal((& (send client:signal) (bnot SIG_HIT_OBSTACLE)))
			mover(0)
		)
		(self:dispose())
	)
)
