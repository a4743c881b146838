/******************************************************************************
 Cycle.sc: how a Prop steps through the cels of its loop.
******************************************************************************/
(include "sci.sh")
(script 994)
(use "Obj")

// Cycle: the base of every cycler; client is the Prop it animates.
(class Cycle of Obj
	(properties
		client 0
	)

	(method (init pClient)
		(= client pClient)
	)

	// The cel after the client's current one, back to the first after the last.
	(method (nextCel)
		(var newCel)
		(= newCel (+ (send client:cel) 1))
		(if (>= newCel NumCels(client))
			(= newCel 0)
		)
		(return newCel)
	)
)

// Forward: steps through the cels all the time.
(class Forward of Cycle
	(method (doit)
		(send client:cel((self:nextCel())))
	)
)

// Walk: steps through the cels only while the client is moving, and stands on
// the first cel when it stops.
(class Walk of Cycle
	(method (doit)
		(if ((send client:mover))
			(send client:cel((self:nextCel())))
		)
		(else
			(send client:cel(0))
		)
	)
)
